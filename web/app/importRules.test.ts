// @vitest-environment node
import { ESLint } from "eslint";
import { describe, expect, it } from "vitest";

const web = new URL("..", import.meta.url).pathname;
const eslint = new ESLint({ cwd: web, ignore: false });

async function ruleIds(file: string, text?: string): Promise<string[]> {
  const [result] =
    text === undefined
      ? await eslint.lintFiles([file])
      : await eslint.lintText(text, { filePath: `${web}${file}` });
  return (result?.messages ?? []).map((message) => message.ruleId ?? message.message);
}

describe("the import rules", () => {
  it("refuse two modules that import each other", async () => {
    expect(await ruleIds("test/lintFixtures/cycleStart.ts")).toEqual(["import-x/no-cycle"]);
  }, 60_000);

  it.each([
    [
      "an area's inner module",
      "home/planted.ts",
      'import { CalendarsPage } from "@/calendar/calendars/CalendarsPage";',
      1,
    ],
    ["the assembly from an area", "home/planted.ts", 'import { routePages } from "@/app/routePages";', 1],
    ["an area from core", "core/planted.ts", 'import { parseIcs } from "@/import";', 1],
    ["anything but the kit's own from the kit", "core/ui/planted.ts", 'import { api } from "@/core/api";', 1],
    ["a climb out of the folder", "home/planted.ts", 'import { routePages } from "../app/routePages";', 1],
    ["an area's rules door", "home/planted.ts", 'import { parseIcs } from "@/import";', 0],
    ["an area's pages door", "home/planted.ts", 'import { CalendarsPage } from "@/calendar/ui";', 0],
  ])(
    "%s: %s",
    async (_case, file, text, refusals) => {
      const ids = await ruleIds(
        file,
        `${text}\nexport const planted = [${text.match(/\{ (\w+) \}/)![1]}];\n`,
      );
      expect(ids.filter((id) => id === "no-restricted-imports")).toHaveLength(refusals);
    },
    60_000,
  );
});
