// @ts-check
// Measures the host against the bare WebKitGTK floor in one run and prints the ratios: start to first page
// script, command round trip (mean and p99 over 20,000 calls) and resident memory after load. The floor runs
// twice over: as it is, and with its web process in the engine's sandbox, as the host's always is where the
// system has the sandbox's tools. Each ratio is printed against both; the verdict takes the sandboxed floor,
// the same setup as the host's, so it counts what the host adds and not what the sandbox costs every
// sandboxed program (that cost is printed on its own line). All run under WebKitWebDriver with the same
// switches, so the driver's share cancels out. In each round the programs are started one after the other
// (which goes first rotates), and their round trips are then timed in alternating blocks while all are up, so
// a machine that slows down or speeds up part way favours none. Each carries the same thing per call: the JSON
// text of one command out, a JSON answer back and parsed, so the ratio is what the host's bridge adds (its
// checks, dispatch and answer), not the cost of moving a command at all. The page's clock moves in whole
// milliseconds, longer than a call, so single calls cannot be timed: the p99 is that of the mean call in
// consecutive groups of GROUP calls. 800 groups a round make it the eighth slowest, not the second of 200,
// so one stall of the machine does not decide it. Needs a display (make bench runs it under Xvfb).
//
// Environment: BENCH_ROUNDS (default 3), BENCH_CALLS (default 20000), BENCH_BLOCKS (default 40), TEMBRIO_HOST,
// TEMBRIO_FLOOR, TEMBRIO_HOST_BEFORE (an earlier build of the host, run beside the others in every round and
// printed as host / earlier host; the verdicts do not use it).
import { exists, floorBinary, hostBinary } from "../tests/gui/lib/paths.mjs";
import { sleep, treeResidentKiB } from "../tests/gui/lib/proc.mjs";
import { makeSandbox } from "../tests/gui/lib/sandbox.mjs";
import { runBench, verdict as verdictOf } from "./verdicts.mjs";
import {
  openSession,
  Session,
  WebDriverError,
} from "../tests/gui/lib/webdriver.mjs";

const rounds = Number(process.env.BENCH_ROUNDS ?? 3);
const calls = Number(process.env.BENCH_CALLS ?? 20_000);
const blocks = Math.max(1, Number(process.env.BENCH_BLOCKS ?? 40));
const warmUp = 200;
// Calls per timed group: with a 1 ms clock step a group of 25 (about 6 ms) is timed to within a sixth.
const group = 25;

/** The smallest step the page's clock moves by. */
const clockStepScript = `
  let a = performance.now(), b;
  do b = performance.now(); while (b === a);
  let c;
  do c = performance.now(); while (c === b);
  return c - b;
`;

/** The page's own clock: when navigation started plus when the parser let scripts run. */
const firstScriptAt = `
  const nav = performance.getEntriesByType("navigation")[0];
  return performance.timeOrigin + nav.domInteractive;
`;

/**
 * Times `count` sequential round trips of one cheap call, after `warmUp` untimed ones, all inside the
 * page; returns the mean call of each group of `group` consecutive calls and the block's total.
 * @param {string} callExpression an expression that starts one call and yields its promise
 */
function roundTripScript(callExpression) {
  return `
    const [count, warmUp, group, done] = arguments;
    const once = () => ${callExpression};
    (async () => {
      let answered = 0, rejected = 0;
      const settle = (p) => p.then(() => { answered += 1; }, () => { rejected += 1; });
      for (let i = 0; i < warmUp; i += 1) await settle(once());
      answered = rejected = 0;
      const each = [];
      const begin = performance.now();
      for (let i = 0; i < count; i += group) {
        const n = Math.min(group, count - i);
        const t = performance.now();
        for (let j = 0; j < n; j += 1) await settle(once());
        each.push((performance.now() - t) / n);
      }
      done({ total: performance.now() - begin, each, answered, rejected });
    })();
  `;
}

// Each subject makes one call per round trip: one message to the native side, one reply back. The floor
// sends what the host's bridge sends for this call (a window token, the command, the origin, no
// arguments) and parses the echo.
const floorMessage = `JSON.stringify({ t: "${"0".repeat(32)}", c: "opened_files_take", o: location.origin, a: {} })`;
const floorCall = `window.webkit.messageHandlers.floor.postMessage(${floorMessage}).then((reply) => JSON.parse(reply))`;
const subjects = [
  { name: "floor", binary: floorBinary, args: [], call: floorCall },
  {
    name: "sandboxed floor",
    binary: floorBinary,
    args: ["--sandboxed"],
    call: floorCall,
  },
  {
    // A cheap native command through the whole bridge: token and origin checks, the dispatcher, one answer.
    name: "host",
    binary: hostBinary,
    args: [],
    call: 'window.__FW_IPC__.invoke("opened_files_take", {})',
  },
];
const earlierHost = process.env.TEMBRIO_HOST_BEFORE;
if (earlierHost)
  subjects.push({ ...subjects[2], name: "earlier host", binary: earlierHost });

/** @typedef {typeof subjects[number]} Subject */
/** @typedef {{ total: number, each: number[], answered: number, rejected: number }} Block */

/**
 * Starts one subject and reads its start-up time and resident memory after load.
 * @param {Subject} subject
 * @param {boolean} [retry]
 * @returns {Promise<{ subject: Subject, session: Session, stop: () => Promise<void>, startupMs: number, memoryKiB: number, clockStep: number }>}
 */
async function start(subject, retry = true) {
  const sandbox = makeSandbox();
  const spawnedAt = Date.now();
  let opened;
  try {
    opened = await openSession({
      binary: subject.binary,
      args: subject.args,
      env: sandbox.env,
    });
  } catch (error) {
    sandbox.remove();
    // On a loaded machine the driver now and then asks for the window before the program has made it;
    // such a start is not a measurement, so it is made once more.
    if (
      retry &&
      error instanceof WebDriverError &&
      error.code === "session not created"
    ) {
      console.log(`${subject.name}: start retried (${error.message})`);
      return start(subject, false);
    }
    throw error;
  }
  const { session, driver, close } = opened;
  const stop = async () => {
    try {
      await close();
    } finally {
      sandbox.remove();
    }
  };
  try {
    const firstScript = /** @type {number} */ (
      await session.executeSync(firstScriptAt)
    );
    await sleep(1000); // let the load settle before reading memory
    const pid = driver.programPid();
    if (pid === undefined)
      throw new Error(`${subject.name}: no process under the driver`);
    const memoryKiB = treeResidentKiB(pid);
    await session.setTimeouts({ script: 300_000 });
    const clockStep = /** @type {number} */ (
      await session.executeSync(clockStepScript)
    );
    return {
      subject,
      session,
      stop,
      startupMs: firstScript - spawnedAt,
      memoryKiB,
      clockStep,
    };
  } catch (error) {
    await stop();
    throw error;
  }
}

/**
 * @param {Awaited<ReturnType<typeof start>>} running
 * @param {number} count
 * @param {number} warm
 */
async function block(running, count, warm) {
  return /** @type {Block} */ (
    await running.session.executeAsync(roundTripScript(running.subject.call), [
      count,
      warm,
      group,
    ])
  );
}

/**
 * One round: every subject started (in `order`), then their round trips in alternating blocks.
 * @param {Subject[]} order
 */
async function measureRound(order) {
  /** @type {Awaited<ReturnType<typeof start>>[]} */
  const running = [];
  try {
    for (const subject of order) running.push(await start(subject));
    /** @type {Block[][]} */
    const timed = running.map(() => []);
    for (let b = 0; b < blocks; b += 1) {
      const count =
        Math.floor((calls * (b + 1)) / blocks) -
        Math.floor((calls * b) / blocks);
      // Which goes first alternates from block to block as well.
      const turn = b % 2 ? [...running.keys()].reverse() : [...running.keys()];
      for (const i of turn)
        timed[i].push(await block(running[i], count, b === 0 ? warmUp : 0));
    }
    return running.map((r, i) => {
      const each = timed[i].flatMap((t) => t.each).sort((x, y) => x - y);
      return {
        name: r.subject.name,
        startupMs: r.startupMs,
        memoryKiB: r.memoryKiB,
        mean: timed[i].reduce((sum, t) => sum + t.total, 0) / calls,
        p99: each[Math.ceil(each.length * 0.99) - 1],
        step: r.clockStep,
        answered: timed[i].reduce((sum, t) => sum + t.answered, 0),
        rejected: timed[i].reduce((sum, t) => sum + t.rejected, 0),
      };
    });
  } finally {
    for (const r of running.reverse()) await r.stop();
  }
}

/** @param {number[]} values */
function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

async function main() {
  for (const subject of subjects) {
    if (!exists(subject.binary))
      throw new Error(`${subject.name} not built: ${subject.binary}`);
  }
  /** @typedef {Awaited<ReturnType<typeof measureRound>>[number]} Result */
  /** @type {Record<string, Result[]>} */
  const results = Object.fromEntries(subjects.map((s) => [s.name, []]));
  for (let round = 1; round <= rounds; round += 1) {
    // Which starts first rotates so a machine that warms up or slows down favours none.
    const first = (round - 1) % subjects.length;
    const order = [...subjects.slice(first), ...subjects.slice(0, first)];
    for (const result of await measureRound(order)) {
      results[result.name].push(result);
      console.log(
        `round ${round} ${result.name}: start ${result.startupMs.toFixed(0)} ms, round trip mean ` +
          `${result.mean.toFixed(3)} ms p99 ${result.p99.toFixed(3)} ms, memory ${(result.memoryKiB / 1024).toFixed(1)} MiB` +
          (result.rejected
            ? ` (${result.rejected} of ${calls} calls answered with an error)`
            : ""),
      );
    }
  }

  /** @param {string} name @param {(r: Result) => number} pick */
  const medianOf = (name, pick) => median(results[name].map(pick));
  /** @type {[string, (r: Result) => number, number, string, number][]} */
  const rows = [
    ["start to first page script", (r) => r.startupMs, 1.0, "ms", 0],
    ["command round trip, mean", (r) => r.mean, 1.1, "ms", 3],
    [
      `command round trip, p99 (${group}-call groups)`,
      (r) => r.p99,
      1.1,
      "ms",
      3,
    ],
    ["resident memory after load", (r) => r.memoryKiB / 1024, 1.1, "MiB", 1],
  ];
  const step = Math.min(
    ...Object.values(results)
      .flat()
      .map((r) => r.step),
  );
  console.log(
    `\nmedians of ${rounds} rounds, ${calls} calls each (page clock step ${step.toFixed(3)} ms); ` +
      "the verdict is against the sandboxed floor, set up as the host is:",
  );
  for (const [label, pick, target, unit, digits] of rows) {
    const host = medianOf("host", pick);
    const sandboxed = medianOf("sandboxed floor", pick);
    const floor = medianOf("floor", pick);
    const value = host / sandboxed;
    const verdict = verdictOf(
      "host",
      `${label}, host / sandboxed floor`,
      value,
      target,
    );
    const context =
      `host ${host.toFixed(digits)} ${unit}, sandboxed floor ${sandboxed.toFixed(digits)} ${unit}, ` +
      `floor ${floor.toFixed(digits)} ${unit}`;
    console.log(
      `  ${label.padEnd(42)} ${value.toFixed(2)}${verdict.padEnd(22)} ${context}`,
    );
    console.log(
      `  ${"".padEnd(42)} ${(host / floor).toFixed(2)} against the floor without the sandbox; ` +
        `the sandbox alone ${(sandboxed / floor).toFixed(2)}`,
    );
    if (earlierHost) {
      const earlier = medianOf("earlier host", pick);
      console.log(
        `  ${"".padEnd(42)} ${(host / earlier).toFixed(2)} against the earlier host ` +
          `(${earlier.toFixed(digits)} ${unit}, ${(earlier / sandboxed).toFixed(2)} against the sandboxed floor)`,
      );
    }
  }
}

// Each round starts every program and times its calls; a round far past a minute is a hang.
await runBench("host", rounds * 5 * 60_000, main);
