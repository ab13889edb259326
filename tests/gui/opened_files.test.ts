// Calendar files reaching the running program: a second launch with .ics arguments hands them to the main
// window of the instance already running, whose page takes the paths and reads the files.
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { afterEach, beforeEach, describe, expect, test } from "vitest";

import { Launched } from "./lib/launch.mjs";
import { exists, hostBinary } from "./lib/paths.mjs";
import { waitFor } from "./lib/proc.mjs";
import { makeSandbox, type Sandbox } from "./lib/sandbox.mjs";
import { withSession } from "./lib/webdriver.mjs";
import { heard, invokeInPage, recordEvent } from "./page_scripts.ts";

describe.skipIf(!exists(hostBinary))("opened files on the real host", () => {
  let sandbox: Sandbox;
  beforeEach(() => {
    sandbox = makeSandbox();
  });
  afterEach(() => sandbox.remove());

  test("a second launch with an .ics argument delivers the path to the running main window", async () => {
    const mail = join(sandbox.root, "Mail");
    mkdirSync(mail);
    writeFileSync(
      join(mail, "meeting.ics"),
      "\uFEFFBEGIN:VCALENDAR\r\nSUMMARY:Caf\u00e9\r\nEND:VCALENDAR\r\n",
    );
    await withSession({ binary: hostBinary, env: sandbox.env }, async (session) => {
      const invoke = (command: string, payload: unknown) =>
        session.executeAsync(invokeInPage, [command, payload, false]);
      expect(await session.executeAsync(recordEvent, ["opened-files://new"])).toBe(true);
      // Whatever the start-up left waiting is taken first, as the page does when it starts to listen.
      expect(await invoke("opened_files_take", {})).toEqual({ resolved: [] });

      const second = new Launched(
        hostBinary,
        ["--autostart", "meeting.ics", "/elsewhere/Other.ICS", "webcal://example.com/a.ics", "notes.txt"],
        sandbox.env,
        { cwd: mail },
      );
      expect(await second.exit(20_000)).toEqual({ code: 0, signal: null });

      expect(
        await waitFor(async () => {
          const payloads = await heard(session, "opened-files://new");
          return payloads.length > 0 ? payloads : undefined;
        }, '"opened-files://new" to arrive'),
      ).toEqual([null]);
      const meeting = join(mail, "meeting.ics");
      expect(await invoke("opened_files_take", {})).toEqual({ resolved: [meeting, "/elsewhere/Other.ICS"] });
      expect(await invoke("opened_files_take", {})).toEqual({ resolved: [] });

      expect(await invoke("read_ics_file", { path: meeting })).toEqual({
        resolved: "\uFEFFBEGIN:VCALENDAR\r\nSUMMARY:Caf\u00e9\r\nEND:VCALENDAR\r\n",
      });
      expect(await invoke("read_ics_file", { path: "/elsewhere/Other.ICS" })).toEqual({
        rejected: "not_found",
      });
      expect(await invoke("read_ics_file", { path: "meeting.ics" })).toEqual({ rejected: "not_ics" });
    });
  });
});
