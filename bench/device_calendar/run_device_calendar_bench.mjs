// @ts-check
// 10,000 events of the desktop's calendar store through device_calendar_events, side by side in one run:
// the real host (the page's call through the bridge, timed in the page, reply parsed) against the same
// command without the bridge (bench_device_command: the dispatcher alone, reply written as text), each
// for 10,000 and for 1,000 events. Prints time and peak memory growth as ratios: 10,000 against 1,000
// events (does the cost grow with the events alone?) and the bridge against the command alone (what
// the bridge adds). The store is a private evolution-data-server on the bench's own bus, seeded with
// 100 events a day over 100 days. Rounds alternate the order of the four measurements; each figure is
// the median of its rounds. Needs a display (make bench runs it under Xvfb); the stand-in of the
// service it starts with the host is TypeScript, so it runs under tsx.
//
// Environment: BENCH_DEVICE_ROUNDS (default 5), TEMBRIO_HOST, TEMBRIO_DEVICE_COMMAND.
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createInterface } from "node:readline";

import { vevent } from "../../tests/gui/lib/desktop_calendar.mjs";
import {
  HostStack,
  pageState,
  routeShown,
} from "../../tests/gui/lib/host_stack.mjs";
import {
  deviceCommandBinary,
  exists,
  hostBinary,
} from "../../tests/gui/lib/paths.mjs";
import { descendants } from "../../tests/gui/lib/proc.mjs";
import { runBench } from "../verdicts.mjs";

const rounds = Number(process.env.BENCH_DEVICE_ROUNDS ?? 5);
const day = 86_400_000;
const perDay = 100;
const days = 100;
const base = Date.UTC(2025, 2, 3); // a Monday
const ranges = {
  small: {
    label: "1,000 events",
    from: base,
    to: base + 10 * day,
    events: 10 * perDay,
  },
  large: {
    label: "10,000 events",
    from: base,
    to: base + days * day,
    events: days * perDay,
  },
};

function calendarEvents() {
  const events = [];
  for (let d = 0; d < days; d += 1) {
    for (let k = 0; k < perDay; k += 1) {
      const start = base + d * day + 7 * 3_600_000 + k * 8 * 60_000;
      events.push(
        vevent({
          uid: `bench-${d}-${k}`,
          summary: `Meeting ${d * perDay + k}`,
          start: new Date(start),
          end: new Date(start + 30 * 60_000),
          lines: [
            `LOCATION:Room ${k % 20}`,
            `DESCRIPTION:Agenda item ${k} of day ${d}`,
          ],
        }),
      );
    }
  }
  return events;
}

/** @param {number} pid @param {string} field @returns {number} KiB */
function statusKiB(pid, field) {
  try {
    const match = new RegExp(`^${field}:\\s+(\\d+) kB$`, "m").exec(
      readFileSync(`/proc/${pid}/status`, "utf8"),
    );
    return match ? Number(match[1]) : 0;
  } catch {
    return 0;
  }
}

/**
 * Lowers every process's recorded peak to what it holds now and returns a function that reads the
 * growth of the tree's peaks since, in KiB (the host and its web processes each reach their own peak).
 * @param {number} root
 */
function watchPeak(root) {
  const pids = [root, ...descendants(root)];
  const before = new Map(
    pids.map((pid) => {
      try {
        writeFileSync(`/proc/${pid}/clear_refs`, "5");
      } catch {
        // gone, or not ours to reset: its growth then counts from its old peak
      }
      return [pid, statusKiB(pid, "VmRSS")];
    }),
  );
  return () =>
    pids.reduce(
      (sum, pid) =>
        sum + Math.max(0, statusKiB(pid, "VmHWM") - (before.get(pid) ?? 0)),
      0,
    );
}

const callInPage = `
  const [from, to, done] = arguments;
  const begin = performance.now();
  window.__FW_IPC__.invoke("device_calendar_events", { from, to }).then(
    (events) => done({ ms: performance.now() - begin, events: events.length }),
    (error) => done({ error: String(error) }),
  );
`;

/** The command without the bridge, one line per call. @param {NodeJS.ProcessEnv} env @param {string} dataDir */
function startCommand(env, dataDir) {
  const child = spawn(deviceCommandBinary, [dataDir], {
    env,
    stdio: ["pipe", "pipe", "inherit"],
  });
  const lines = createInterface({
    input: /** @type {import("node:stream").Readable} */ (child.stdout),
  });
  /** @type {((line: string) => void)[]} */
  const waiting = [];
  lines.on("line", (line) => waiting.shift()?.(line));
  const exited = new Promise((_, reject) =>
    child.once("exit", (code) =>
      reject(new Error(`bench_device_command ended with ${code}`)),
    ),
  );
  return {
    /** @param {{ from: number, to: number }} range */
    async call(range) {
      const answer = new Promise((resolve) => waiting.push(resolve));
      child.stdin?.write(`${range.from} ${range.to}\n`);
      const line = /** @type {string} */ (await Promise.race([answer, exited]));
      const [ms, events, bytes, peakKiB] = line.split(" ").map(Number);
      return { ms, events, bytes, peakKiB };
    },
    stop() {
      child.stdin?.end();
      child.kill();
    },
  };
}

/** @param {number[]} values */
function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

async function main() {
  for (const binary of [hostBinary, deviceCommandBinary]) {
    if (!exists(binary)) throw new Error(`not built: ${binary}`);
  }
  const env = { TZ: "UTC", TEMBRIO_TEST_CALENDAR_CONSENT: "allow" };
  const stack = await HostStack.start({
    hostEnv: env,
    desktopCalendar: {
      events: calendarEvents(),
      userAddress: "me@example.com",
    },
  });
  const dataDir = mkdtempSync(join(tmpdir(), "device-bench-"));
  /** @type {ReturnType<typeof startCommand>[]} */
  const commands = [];
  const newCommand = () => {
    const started = startCommand({ ...stack.hostEnv }, dataDir);
    commands.push(started);
    return started;
  };
  try {
    // A read of a range without events opens the store and its calendars, so what follows measures the
    // events alone.
    const empty = { from: base - day, to: base, events: 0 };
    /** @typedef {{ from: number, to: number, events: number }} Range */
    /** @typedef {{ ms: number, events: number, peakKiB: number }} Measured */
    /** @typedef {{ read: (range: Range) => Promise<Measured>, end: () => Promise<void> }} Subject */

    /** @returns {Promise<Subject>} */
    const startBridge = async () => {
      const host = await stack.startHost();
      await pageState(host.session, routeShown, "the first route");
      await host.session.setTimeouts({ script: 300_000 });
      return {
        async read(range) {
          const peak = watchPeak(host.pid);
          const answer =
            /** @type {{ ms: number, events: number, error?: string }} */ (
              await host.session.executeAsync(callInPage, [
                range.from,
                range.to,
              ])
            );
          if (answer.error)
            throw new Error(
              `device_calendar_events failed in the page: ${answer.error}`,
            );
          return { ms: answer.ms, events: answer.events, peakKiB: peak() };
        },
        end: () => stack.endHost(host),
      };
    };
    /** @returns {Promise<Subject>} */
    const startCommandSubject = async () => {
      const started = newCommand();
      return {
        read: (range) => started.call(range),
        end: async () => started.stop(),
      };
    };
    const starters = { bridge: startBridge, command: startCommandSubject };
    /** @type {{ way: "bridge" | "command", size: "small" | "large" }[]} */
    const subjects = [];
    for (const way of /** @type {const} */ (["bridge", "command"]))
      for (const size of /** @type {const} */ (["small", "large"]))
        subjects.push({ way, size });

    /** @param {Measured} result @param {Range} range @param {string} way */
    const check = (result, range, way) => {
      if (result.events !== range.events)
        throw new Error(
          `${way} read ${result.events} events where ${range.events} were expected`,
        );
    };

    // Time: one host and one command process for all rounds, after a first read of each range (the
    // store's services start and fill their caches then).
    /** @type {Record<string, number[]>} */
    const times = {};
    const running = {
      bridge: await startBridge(),
      command: await startCommandSubject(),
    };
    try {
      for (const { way, size } of subjects)
        await running[way].read(ranges[size]);
      for (let round = 1; round <= rounds; round += 1) {
        const order = round % 2 ? subjects : [...subjects].reverse();
        const parts = [];
        for (const { way, size } of order) {
          const result = await running[way].read(ranges[size]);
          check(result, ranges[size], way);
          (times[`${way} ${size}`] ??= []).push(result.ms);
          parts.push(`${way} ${ranges[size].label} ${result.ms.toFixed(0)} ms`);
        }
        console.log(`time, round ${round}: ${parts.join(", ")}`);
      }
    } finally {
      await running.bridge.end();
      await running.command.end();
    }

    // Peak memory: the allocator keeps what one read freed for the next, so each read is measured in a
    // process of its own, after the read without events.
    /** @type {Record<string, number[]>} */
    const peaks = {};
    for (let round = 1; round <= rounds; round += 1) {
      const order = round % 2 ? subjects : [...subjects].reverse();
      const parts = [];
      for (const { way, size } of order) {
        const subject = await starters[way]();
        try {
          await subject.read(empty);
          const result = await subject.read(ranges[size]);
          check(result, ranges[size], way);
          (peaks[`${way} ${size}`] ??= []).push(result.peakKiB);
          parts.push(
            `${way} ${ranges[size].label} +${(result.peakKiB / 1024).toFixed(1)} MiB`,
          );
        } finally {
          await subject.end();
        }
      }
      console.log(`peak memory, round ${round}: ${parts.join(", ")}`);
    }

    /** @param {number} ms */
    const msText = (ms) => `${ms.toFixed(0)} ms`;
    /** @param {number} kib */
    const mibText = (kib) => `${(kib / 1024).toFixed(1)} MiB`;
    /** @type {[string, Record<string, number[]>, string, string, (v: number) => string][]} */
    const rows = [
      [
        "time, 10,000 / 1,000 events, through the bridge",
        times,
        "bridge large",
        "bridge small",
        msText,
      ],
      [
        "time, 10,000 / 1,000 events, command alone",
        times,
        "command large",
        "command small",
        msText,
      ],
      [
        "time, bridge / command alone, 10,000 events",
        times,
        "bridge large",
        "command large",
        msText,
      ],
      [
        "time, bridge / command alone, 1,000 events",
        times,
        "bridge small",
        "command small",
        msText,
      ],
      [
        "peak memory, 10,000 / 1,000 events, through the bridge",
        peaks,
        "bridge large",
        "bridge small",
        mibText,
      ],
      [
        "peak memory, 10,000 / 1,000 events, command alone",
        peaks,
        "command large",
        "command small",
        mibText,
      ],
      [
        "peak memory, bridge / command alone, 10,000 events",
        peaks,
        "bridge large",
        "command large",
        mibText,
      ],
    ];
    console.log(
      `\nmedians of ${rounds} rounds (peak memory: how far one read raises the peak resident memory of the ` +
        "process and, through the bridge, of the host's web processes):",
    );
    for (const [label, table, top, bottom, unit] of rows) {
      const [a, b] = [median(table[top]), median(table[bottom])];
      console.log(
        `  ${label.padEnd(56)} ${(a / b).toFixed(2).padStart(6)}   ${unit(a)} against ${unit(b)}`,
      );
    }
  } finally {
    for (const started of commands) started.stop();
    await stack.stop();
    rmSync(dataDir, { recursive: true, force: true });
  }
}

// Five rounds of four reads and the store's seeding; far past that is a hang.
await runBench("device calendar", 10 * 60_000, main);
