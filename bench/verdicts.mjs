// @ts-check
// Every bench's figures against the project's targets: each verdict is printed where it is measured and
// kept (one JSON line each, in the file BENCH_VERDICTS names) for the one table `make bench` ends with.
// A bench that fails or runs past its time limit says so loudly, is kept as failed, and exits non-zero.
import { appendFileSync, existsSync, readFileSync } from "node:fs";

/** @typedef {{ bench: string, figure?: string, value?: number, target?: number, higher?: boolean, failed?: string }} Line */

/** @param {Line} line */
function keep(line) {
  const file = process.env.BENCH_VERDICTS;
  if (file) appendFileSync(file, `${JSON.stringify(line)}\n`);
}

/**
 * " (target ≤ 1.5: met)" or "missed", for a ratio that must stay at most (or, `higher`, at least) the
 * target; kept for the table.
 * @param {string} bench @param {string} figure @param {number} value @param {number} target
 * @param {{ higher?: boolean }} [options]
 */
export function verdict(bench, figure, value, target, { higher = false } = {}) {
  keep({ bench, figure, value, target, higher });
  const met = higher ? value >= target : value <= target;
  return ` (target ${higher ? "≥" : "≤"} ${target}: ${met ? "met" : "missed"})`;
}

/**
 * Waits for `work` at most `ms`; past that the bench fails naming what it waited for.
 * @template T @param {Promise<T>} work @param {number} ms @param {string} what @returns {Promise<T>}
 */
export function withinLimit(work, ms, what) {
  /** @type {NodeJS.Timeout | undefined} */
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(
      () => reject(new Error(`${what}: no answer within ${ms / 1000} s`)),
      ms,
    );
  });
  return /** @type {Promise<T>} */ (
    Promise.race([work, late]).finally(() => clearTimeout(timer))
  );
}

/**
 * Runs a bench's main within its whole time limit; a failure is printed, kept and ends the process with 1.
 * @param {string} bench @param {number} limitMs @param {() => Promise<void>} main
 */
export async function runBench(bench, limitMs, main) {
  try {
    await withinLimit(main(), limitMs, `the ${bench} bench`);
  } catch (error) {
    console.error(
      `${bench} bench FAILED: ${error instanceof Error ? error.message : String(error)}`,
    );
    keep({
      bench,
      failed: error instanceof Error ? error.message : String(error),
    });
    process.exit(1);
  }
  // A server or browser left open past the bench must not keep make waiting.
  process.exit(0);
}

/**
 * The closing table of every kept verdict; true when every target was met and every expected bench kept
 * a figure and none failed.
 * @param {string} file @param {string[]} [expected]
 */
export function printTable(file, expected = []) {
  /** @type {Line[]} */
  const lines = existsSync(file)
    ? readFileSync(file, "utf8")
        .split("\n")
        .filter(Boolean)
        .map((l) => JSON.parse(l))
    : [];
  console.log("\nevery figure against its target");
  let good = lines.length > 0;
  for (const line of lines) {
    if (line.failed !== undefined) {
      good = false;
      console.log(`  ${line.bench.padEnd(16)} FAILED: ${line.failed}`);
      continue;
    }
    const value = /** @type {number} */ (line.value);
    const target = /** @type {number} */ (line.target);
    const met = line.higher ? value >= target : value <= target;
    good &&= met;
    console.log(
      `  ${line.bench.padEnd(16)} ${String(line.figure).padEnd(56)} ${value.toFixed(2).padStart(8)}  ` +
        `${line.higher ? "≥" : "≤"} ${String(target).padEnd(5)} ${met ? "met" : "MISSED"}`,
    );
  }
  for (const bench of expected.filter(
    (b) => !lines.some((l) => l.bench === b),
  )) {
    good = false;
    console.log(`  ${bench.padEnd(16)} FAILED: ended without a figure`);
  }
  if (lines.length === 0) console.log("  no bench kept a figure");
  return good;
}
