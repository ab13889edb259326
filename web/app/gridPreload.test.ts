import { afterEach, describe, expect, it } from "vitest";
import { gridModuleMeta, preloadGridModule } from "./gridPreload";

afterEach(() => document.head.replaceChildren());

describe("the grid's preload", () => {
  it("asks for the module the page names, and for nothing on a page that names none", () => {
    preloadGridModule();
    expect(document.head.querySelector("link")).toBeNull();

    const meta = document.createElement("meta");
    meta.name = gridModuleMeta;
    meta.content = "/assets/CalendarGrid-abc.js";
    document.head.append(meta);
    preloadGridModule();
    const link = document.head.querySelector("link")!;
    expect([link.rel, link.getAttribute("href"), link.crossOrigin]).toEqual([
      "modulepreload",
      "/assets/CalendarGrid-abc.js",
      "",
    ]);
  });
});
