// The whole update road: the installed program (a copy of the build in a folder of its own), offered a
// newer signed package (the same program built as the next version) by the stand-in's update feed, shows
// the update screen over the sign-in page, shows the download rising to 100, replaces itself and restarts
// as the new version, which checks again and finds nothing newer.
import {
  copyFileSync,
  chmodSync,
  mkdirSync,
  mkdtempSync,
  readFileSync,
  readlinkSync,
  rmSync,
  statSync,
  writeFileSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, test } from "vitest";

import { HostStack } from "./lib/host_stack.mjs";
import { throwawayKey } from "./lib/minisign.mjs";
import { exists, hostBinary, nextHostBinary } from "./lib/paths.mjs";
import { commandLine, sleep, waitFor } from "./lib/proc.mjs";

const nextHost = nextHostBinary;
const packageName = "tembrio-1.0.1";

// Copies each new text of the screen's progress line to the console, which the host writes out, so the
// last values are seen even though the page is gone a moment later.
const watchProgress = `
  let last = null;
  const note = () => {
    const line = document.querySelector('[role="dialog"] [aria-live="polite"]');
    const text = line ? line.textContent : null;
    if (text !== null && text !== last) console.log("update progress: " + text);
    last = text;
  };
  new MutationObserver(note).observe(document.body, { subtree: true, childList: true, characterData: true });
  note();
  const dialog = document.querySelector('[role="dialog"][aria-modal="true"]');
  return dialog ? dialog.querySelector("h1").textContent : null;
`;

describe.skipIf(!exists(hostBinary) || !exists(nextHost))("an update offered by the service's site", () => {
  const key = throwawayKey();
  let folder: string;
  let stack: HostStack;
  let program: string;
  let packagePath: string;

  beforeAll(async () => {
    folder = mkdtempSync(join(tmpdir(), "host-update-"));
    packagePath = join(folder, packageName);
    copyFileSync(nextHost, packagePath);
    writeFileSync(`${packagePath}.minisig`, key.sign(readFileSync(packagePath)));
    mkdirSync(join(folder, "prefix/bin"), { recursive: true });
    program = join(folder, "prefix/bin/tembrio");
    copyFileSync(hostBinary, program);
    chmodSync(program, 0o755);
    stack = await HostStack.start({
      standin: { update: { version: "1.0.1", packagePath } },
      hostEnv: { TEMBRIO_TEST_UPDATER_PUBKEY: key.publicSetting, FW_CONSOLE_TO_STDOUT: "1", NO_PROXY: "*" },
    });
    stack.hostEnv.TEMBRIO_TEST_UPDATER_ENDPOINT = `${stack.standin.url}/downloads/latest.json`;
  }, 60_000);
  afterAll(async () => {
    await stack?.stop();
    if (folder) rmSync(folder, { recursive: true, force: true });
  });

  test("the screen shows the download up to 100 and the program restarts as the new version", async () => {
    // The package answers a few seconds late, so the screen is watched before the download starts.
    const fault = await stack.standin.fetchJson("/__control/faults", {
      method: "POST",
      body: JSON.stringify({ path: `/downloads/${packageName}`, method: "GET", delay_ms: 4000, times: 1 }),
    });
    expect(fault.status).toBeLessThan(300);
    const installedInode = statSync(program).ino;
    const host = await stack.startHost(program);
    const args = commandLine(host.pid);
    const title = await waitFor(
      async () => ((await host.session.executeSync(watchProgress)) as string | null) ?? undefined,
      "the update screen",
      20_000,
    );
    expect(title).toBe("A new version is out");

    const log = () => host.opened.driver.log.join("");
    await waitFor(
      () => (/update progress: Downloading… 100%/.test(log()) ? true : undefined),
      "100%",
      60_000,
    );
    const shown = [...log().matchAll(/update progress: Downloading… (\d+)%/g)].map((m) => Number(m[1]));
    // It rises: a first value well below the end (0 itself may be drawn over at once by the next chunk).
    expect(shown[0]).toBeLessThan(50);
    expect(shown).toEqual([...shown].sort((a, b) => a - b));

    // The same process now runs the file at the installed place, which holds the signed package's bytes,
    // with the same arguments.
    await waitFor(
      () => (statSync(program).ino !== installedInode ? true : undefined),
      "the program replaced",
    );
    expect(readFileSync(program).equals(readFileSync(packagePath))).toBe(true);
    await waitFor(
      () => (readlinkSync(`/proc/${host.pid}/exe`) === program ? true : undefined),
      "the new program",
    );
    expect(commandLine(host.pid)).toEqual(args);

    // The new version loads its page, checks the feed again and, being the version offered, downloads
    // nothing more.
    const feedAfterDownload = async () => {
      const requests = (await stack.standin.requests()).map((r) => `${r.method} ${r.path} ${r.status}`);
      const download = requests.indexOf(`GET /downloads/${packageName} 200`);
      return download >= 0 && requests.slice(download + 1).includes("GET /downloads/latest.json 200")
        ? requests
        : undefined;
    };
    await waitFor(feedAfterDownload, "the new version's check", 60_000);
    await sleep(2000);
    const downloads = (await stack.standin.requests()).filter((r) => r.path === `/downloads/${packageName}`);
    expect(downloads).toHaveLength(1);
  });
});
