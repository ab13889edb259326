// @ts-check
// Measures the host against the bare WebKitGTK floor in one run, rounds alternating between the two, and
// prints the ratios: start to first page script, command round trip (mean and p99 over 5,000 calls) and
// resident memory after load. Both run under WebKitWebDriver with the same switches, so the driver's
// share cancels out. Needs a display (make bench runs it under Xvfb).
//
// Environment: BENCH_ROUNDS (default 3), BENCH_CALLS (default 5000), TEMBRIO_HOST, TEMBRIO_FLOOR.
import { exists, floorBinary, hostBinary } from "../tests/gui/lib/paths.mjs";
import { sleep, treeResidentKiB } from "../tests/gui/lib/proc.mjs";
import { makeSandbox } from "../tests/gui/lib/sandbox.mjs";
import { openSession } from "../tests/gui/lib/webdriver.mjs";

const rounds = Number(process.env.BENCH_ROUNDS ?? 3);
const calls = Number(process.env.BENCH_CALLS ?? 5000);
const warmUp = 200;

/** The page's own clock: when navigation started plus when the parser let scripts run. */
const firstScriptAt = `
  const nav = performance.getEntriesByType("navigation")[0];
  return performance.timeOrigin + nav.domInteractive;
`;

/**
 * Times `calls` sequential round trips of one cheap call, after a warm-up, all inside the page.
 * @param {string} callExpression an expression that starts one call and yields its promise
 */
function roundTripScript(callExpression) {
  return `
    const [calls, warmUp, done] = arguments;
    const once = () => ${callExpression};
    (async () => {
      let answered = 0, rejected = 0;
      const settle = (p) => p.then(() => { answered += 1; }, () => { rejected += 1; });
      for (let i = 0; i < warmUp; i += 1) await settle(once());
      answered = rejected = 0;
      const each = new Array(calls);
      let step = Infinity;
      const begin = performance.now();
      for (let i = 0; i < calls; i += 1) {
        const t = performance.now();
        await settle(once());
        each[i] = performance.now() - t;
        if (each[i] > 0 && each[i] < step) step = each[i];
      }
      const total = performance.now() - begin;
      each.sort((a, b) => a - b);
      done({ mean: total / calls, p99: each[Math.ceil(calls * 0.99) - 1], step, answered, rejected });
    })();
  `;
}

const subjects = [
  {
    name: "floor",
    binary: floorBinary,
    call: "window.webkit.messageHandlers.floor.postMessage(null)",
  },
  {
    // A cheap native command: it reads and empties a short list.
    name: "host",
    binary: hostBinary,
    call: 'window.__FW_IPC__.invoke("opened_files_take", {})',
  },
];

/** @param {typeof subjects[number]} subject */
async function measure(subject) {
  const sandbox = makeSandbox();
  const spawnedAt = Date.now();
  const { session, driver, close } = await openSession({
    binary: subject.binary,
    env: sandbox.env,
  });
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
    const trip =
      /** @type {{ mean: number, p99: number, step: number, answered: number, rejected: number }} */ (
        await session.executeAsync(roundTripScript(subject.call), [
          calls,
          warmUp,
        ])
      );
    return { startupMs: firstScript - spawnedAt, memoryKiB, ...trip };
  } finally {
    await close();
    sandbox.remove();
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
  /** @type {Record<string, Awaited<ReturnType<typeof measure>>[]>} */
  const results = { floor: [], host: [] };
  for (let round = 1; round <= rounds; round += 1) {
    // Alternate which goes first so a machine that warms up or slows down favours neither.
    const order = round % 2 ? subjects : [...subjects].reverse();
    for (const subject of order) {
      const result = await measure(subject);
      results[subject.name].push(result);
      console.log(
        `round ${round} ${subject.name}: start ${result.startupMs.toFixed(0)} ms, round trip mean ` +
          `${result.mean.toFixed(3)} ms p99 ${result.p99.toFixed(3)} ms, memory ${(result.memoryKiB / 1024).toFixed(1)} MiB` +
          (result.rejected
            ? ` (${result.rejected} of ${calls} calls answered with an error)`
            : ""),
      );
    }
  }

  /** @param {(r: Awaited<ReturnType<typeof measure>>) => number} pick */
  const ratio = (pick) => {
    const floor = median(results.floor.map(pick));
    const host = median(results.host.map(pick));
    return { floor, host, ratio: host / floor };
  };
  const rows = [
    ["start to first page script", ratio((r) => r.startupMs), 1.25],
    ["command round trip, mean", ratio((r) => r.mean), 1.5],
    ["command round trip, p99", ratio((r) => r.p99), 1.5],
    ["resident memory after load", ratio((r) => r.memoryKiB), undefined],
  ];
  const step = Math.min(
    ...[...results.floor, ...results.host].map((r) => r.step),
  );
  console.log(
    `\nhost / floor, medians of ${rounds} rounds, ${calls} calls each (page clock step ${step.toFixed(3)} ms):`,
  );
  for (const [
    label,
    { ratio: value },
    target,
  ] of /** @type {[string, {ratio: number}, number | undefined][]} */ (rows)) {
    const verdict =
      target === undefined
        ? ""
        : value <= target
          ? ` (target ≤ ${target}: met)`
          : ` (target ≤ ${target}: missed)`;
    console.log(`  ${label.padEnd(30)} ${value.toFixed(2)}${verdict}`);
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
