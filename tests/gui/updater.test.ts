// The updater on loopback, driven through a small windowless program of the framework's own (the probe,
// built as the installed program and as the newer package): the manifest and packages come from a TLS
// server of the test's own with a certificate authority made for the run, or from plain http on
// loopback (test builds only). Each case installs a fresh copy of the probe into a folder of its own.
import { execFileSync, spawn } from "node:child_process";
import { copyFileSync, mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { createServer as createHttpsServer } from "node:https";
import {
  createServer as createHttpServer,
  type IncomingMessage,
  type Server,
  type ServerResponse,
} from "node:http";
import type { AddressInfo } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, test } from "vitest";

import { manifestFor, throwawayKey } from "./lib/minisign.mjs";
import { exists, updaterProbes } from "./lib/paths.mjs";
import { makeTestCa } from "./lib/test_ca.mjs";

const installedProbe = updaterProbes.installed;
const nextProbe = updaterProbes.next;

type Line = Record<string, unknown>;
type Route = (request: IncomingMessage, response: ServerResponse) => void;

// Runs the installed copy until it ends (after a restart, the new program ends it); its JSON lines.
function runProbe(
  program: string,
  env: Record<string, string>,
): Promise<{ code: number | null; lines: Line[] }> {
  return new Promise((done, fail) => {
    const child = spawn(program, ["--first", "second arg"], {
      env: {
        ...process.env,
        NO_PROXY: "*",
        PROBE_ID: `test.updater.${process.pid}.${Math.random()}`,
        ...env,
      },
      stdio: ["ignore", "pipe", "inherit"],
    });
    let out = "";
    child.stdout.on("data", (chunk: Buffer) => (out += chunk.toString()));
    const timer = setTimeout(() => child.kill("SIGKILL"), 30_000);
    child.on("error", fail);
    child.on("exit", (code) => {
      clearTimeout(timer);
      done({
        code,
        lines: out
          .split("\n")
          .filter(Boolean)
          .map((l) => JSON.parse(l) as Line),
      });
    });
  });
}

const progressOf = (lines: Line[]) =>
  lines
    .filter((l) => l.event === "probe-progress")
    .map((l) => l.payload as { event: string; data?: { contentLength?: number; chunkLength?: number } });

describe.skipIf(!exists(installedProbe) || !exists(nextProbe))("the updater on loopback", () => {
  const key = throwawayKey();
  const forger = throwawayKey();
  const next = readFileSync(nextProbe);
  const installed = readFileSync(installedProbe);
  let folder: string;
  let caFile: string;
  let tls: Server;
  let plain: Server;
  const routes = new Map<string, Route>();
  let tlsOrigin = "";
  let plainOrigin = "";

  const offer = (origin: string, path: string, signature = key.sign(next), version = "1.0.1") =>
    manifestFor({ version, url: `${origin}${path}`, signature });
  const serve: Route = (request, response) => {
    const route = routes.get(request.url ?? "");
    if (route) route(request, response);
    else response.writeHead(404).end();
  };
  const json =
    (text: () => string): Route =>
    (_q, r) =>
      r.writeHead(200, { "Content-Type": "application/json" }).end(text());

  beforeAll(async () => {
    folder = mkdtempSync(join(tmpdir(), "updater-test-"));
    const ca = makeTestCa(folder);
    caFile = ca.caFile;
    tls = createHttpsServer({ key: ca.key, cert: ca.cert }, serve);
    plain = createHttpServer(serve);
    await Promise.all([tls, plain].map((s) => new Promise<void>((ok) => s.listen(0, "127.0.0.1", ok))));
    tlsOrigin = `https://127.0.0.1:${(tls.address() as AddressInfo).port}`;
    plainOrigin = `http://127.0.0.1:${(plain.address() as AddressInfo).port}`;

    routes.set("/package", (_q, r) => r.writeHead(200, { "Content-Length": next.length }).end(next));
    routes.set("/package-chunked", (_q, r) => {
      r.writeHead(200); // no length: chunked
      r.write(next.subarray(0, 100_000));
      setTimeout(() => r.end(next.subarray(100_000)), 50);
    });
    routes.set("/package-cut", (_q, r) => {
      r.writeHead(200, { "Content-Length": next.length });
      r.write(next.subarray(0, next.length >> 1), () => r.destroy());
    });
    routes.set("/package-slow", (_q, r) => {
      r.writeHead(200, { "Content-Length": next.length });
      r.write(next.subarray(0, 1000));
      setTimeout(() => r.end(next.subarray(1000)), 1500);
    });
    routes.set(
      "/downloads/latest.json",
      json(() => offer(tlsOrigin, "/package")),
    );
    routes.set(
      "/chunked/latest.json",
      json(() => offer(tlsOrigin, "/package-chunked")),
    );
    routes.set(
      "/cut/latest.json",
      json(() => offer(tlsOrigin, "/package-cut")),
    );
    routes.set(
      "/slow/latest.json",
      json(() => offer(tlsOrigin, "/package-slow")),
    );
    routes.set(
      "/forged/latest.json",
      json(() => offer(tlsOrigin, "/package", forger.sign(next))),
    );
    routes.set(
      "/tampered/latest.json",
      json(() => offer(tlsOrigin, "/package", key.sign(installed))),
    );
    routes.set(
      "/current/latest.json",
      json(() => offer(tlsOrigin, "/package", key.sign(next), "1.0.0")),
    );
    routes.set(
      "/plain/latest.json",
      json(() => offer(plainOrigin, "/package-chunked")),
    );
  });
  afterAll(() => {
    tls?.close();
    plain?.close();
    if (folder) rmSync(folder, { recursive: true, force: true });
  });

  // A fresh installed copy in a folder of its own.
  const install = (name: string) => {
    const prefix = join(folder, name);
    execFileSync("mkdir", ["-p", join(prefix, "bin")]);
    const program = join(prefix, "bin", "probe");
    copyFileSync(installedProbe, program);
    execFileSync("chmod", ["755", program]);
    return { prefix: join(prefix, "bin"), program };
  };
  const run = (program: string, endpoint: string, extra: Record<string, string> = {}) =>
    runProbe(program, {
      PROBE_ENDPOINT: endpoint,
      PROBE_PUBKEY: key.publicSetting,
      PROBE_CA: caFile,
      ...extra,
    });
  const versionOf = (program: string) => execFileSync(program, ["--version"]).toString().trim();

  test("an offered update is checked, downloaded with its length, installed in place and restarted into", async () => {
    const { prefix, program } = install("whole");
    const { code, lines } = await run(program, `${tlsOrigin}/downloads/latest.json`);
    const check = lines.find((l) => "check" in l)?.check as Record<string, unknown>;
    expect(check).toMatchObject({ currentVersion: "1.0.0", version: "1.0.1", body: "A newer build" });
    const progress = progressOf(lines);
    expect(progress[0]).toEqual({ event: "Started", data: { contentLength: next.length } });
    expect(progress.at(-1)).toEqual({ event: "Finished" });
    const received = progress.reduce(
      (sum, p) => sum + (p.event === "Progress" ? (p.data?.chunkLength ?? 0) : 0),
      0,
    );
    expect(received).toBe(next.length);
    // The new program started with the same arguments, in the same process, holding the lock itself.
    const starts = lines.filter((l) => "started" in l);
    expect(starts.map((l) => l.started)).toEqual(["updater-probe installed", "updater-probe next"]);
    expect(starts[1]!.args).toEqual([program, "--first", "second arg"]);
    expect(starts[1]!.pid).toBe(starts[0]!.pid);
    expect(lines.some((l) => "handed_over" in l)).toBe(false);
    // The new one, at 1.0.1, finds nothing newer and ends.
    expect(lines.at(-1)).toEqual({ check: null });
    expect(code).toBe(0);
    expect(versionOf(program)).toBe("updater-probe next");
    expect(readdirSync(prefix)).toEqual(["probe"]);
  });

  test("a download without a length reports no total, over plain http on loopback as well", async () => {
    for (const endpoint of [`${tlsOrigin}/chunked/latest.json`, `${plainOrigin}/plain/latest.json`]) {
      const { program } = install(`nolength-${endpoint.startsWith("https") ? "tls" : "plain"}`);
      const { lines } = await run(program, endpoint);
      const progress = progressOf(lines);
      expect(progress[0], endpoint).toEqual({ event: "Started", data: {} });
      expect(
        lines.some((l) => l.installed === true),
        endpoint,
      ).toBe(true);
      expect(versionOf(program)).toBe("updater-probe next");
    }
  });

  test.each([
    ["signed with another key", "/forged/latest.json", "the update is signed with another key"],
    ["signed over other bytes", "/tampered/latest.json", "the update's signature does not match"],
    ["cut half way", "/cut/latest.json", "failed"],
  ])("a package %s installs nothing and the running program goes on", async (name, path, error) => {
    const { prefix, program } = install(name.replace(/ /g, "-"));
    const { code, lines } = await run(program, `${tlsOrigin}${path}`);
    const answer = lines.find((l) => "installed" in l);
    expect(answer?.installed).toBe(false);
    expect(String(answer?.answer)).toContain(error);
    expect(code).toBe(3);
    expect(versionOf(program)).toBe("updater-probe installed");
    expect(readFileSync(program).equals(installed)).toBe(true);
    expect(readdirSync(prefix)).toEqual(["probe"]);
  });

  test("a second installation while one runs is refused", async () => {
    const { program } = install("twice");
    const { lines } = await run(program, `${tlsOrigin}/slow/latest.json`, { PROBE_TWICE: "1" });
    expect(lines.find((l) => "second" in l)).toEqual({
      second: false,
      answer: "an update is already being downloaded or installed",
    });
    expect(lines.some((l) => l.installed === true)).toBe(true);
  });

  test("no newer version, or a server the system does not trust, installs nothing", async () => {
    const { program } = install("none");
    const current = await run(program, `${tlsOrigin}/current/latest.json`);
    expect(current.lines.at(-1)).toEqual({ check: null });
    expect(current.code).toBe(0);
    const untrusted = await run(program, `${tlsOrigin}/downloads/latest.json`, { PROBE_CA: "" });
    expect(String((untrusted.lines.at(-1)?.check as { error: string }).error)).toMatch(/certificate/i);
    expect(untrusted.code).toBe(2);
    expect(versionOf(program)).toBe("updater-probe installed");
  });
});
