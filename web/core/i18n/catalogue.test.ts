import { describe, expect, it } from "vitest";
import { catalogues, type CatalogueNode } from "./catalogue";

type Leaf = { key: string; value: string | string[] };

function leaves(node: CatalogueNode, prefix = ""): Leaf[] {
  if (typeof node === "string" || Array.isArray(node)) return [{ key: prefix, value: node }];
  return Object.entries(node).flatMap(([name, child]) => leaves(child, prefix ? `${prefix}.${name}` : name));
}

function variables(value: string | string[]): string[] {
  const text = Array.isArray(value) ? value.join("\n") : value;
  return [...text.matchAll(/\{\{\s*([\w.]+)\s*\}\}/g)].map((m) => m[1] ?? "").sort();
}

const english = new Map(leaves(catalogues["en-US"]).map((l) => [l.key, l.value]));
const spanish = new Map(leaves(catalogues["es-MX"]).map((l) => [l.key, l.value]));

describe("translation catalogue", () => {
  it("has the same sections and keys in both languages", () => {
    expect(Object.keys(catalogues["es-MX"]).sort()).toEqual(Object.keys(catalogues["en-US"]).sort());
    expect([...spanish.keys()].sort()).toEqual([...english.keys()].sort());
    expect(english.size).toBeGreaterThan(0);
  });

  it("uses the same interpolation variables and list shapes for every key", () => {
    const mismatches = [...english].filter(([key, en]) => {
      const es = spanish.get(key);
      if (es === undefined) return false;
      return Array.isArray(en) !== Array.isArray(es) || variables(en).join() !== variables(es).join();
    });
    expect(mismatches.map(([key]) => key)).toEqual([]);
  });

  it("gives every plural family an other form, and no empty texts", () => {
    for (const key of english.keys()) {
      const family = /^(.*)_(zero|one|other)$/.exec(key);
      if (family) expect(english.has(`${family[1]}_other`), key).toBe(true);
      for (const lang of [english, spanish]) {
        const text = lang.get(key);
        expect(Array.isArray(text) ? text.length : text?.trim().length, key).toBeGreaterThan(0);
      }
      expect(key.split(".").length, key).toBeLessThanOrEqual(4);
    }
  });

  it("calls a link by one word in Spanish, the side bar's", () => {
    expect(spanish.get("tabs.booking")).toBe("Ligas");
    const otherWord = [...spanish].filter(([, es]) =>
      /\benlaces?\b/i.test(Array.isArray(es) ? es.join(" ") : es),
    );
    expect(otherWord.map(([key]) => key)).toEqual([]);
  });
});
