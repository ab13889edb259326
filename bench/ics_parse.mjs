// @ts-check
// Parse throughput of the web app's calendar-file reader against ical.js (a peer, used only here and in
// tests) on the same texts, in one Node run: a generated calendar of 10,000 events and the fixture set of
// real-world files. Rounds alternate which parser goes first; each side's figure is its median round. The
// ratio is the result; each side's throughput is printed beside it as context only. Target: at least 1.5
// times ical.js's throughput. Needs no display.
//
// Environment: BENCH_ICS_ROUNDS (default 15), BENCH_ICS_EVENTS (default 10000).
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { generateCalendar } from "./ics/generateCalendar.mjs";
import { loadImportArea, requireFromWeb, webDir } from "./loadImportArea.mjs";
import { verdict as verdictOf } from "./verdicts.mjs";

const fixturesDir = join(webDir, "import/fixtures");
const rounds = Number(process.env.BENCH_ICS_ROUNDS ?? 15);
const eventCount = Number(process.env.BENCH_ICS_EVENTS ?? 10_000);
const target = 1.5;

/** @param {string} dir @returns {string[]} */
function fixtureTexts(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return fixtureTexts(path);
    return entry.name.endsWith(".ics") ? [readFileSync(path, "utf8")] : [];
  });
}

/**
 * Milliseconds for one pass of `parse` over `texts`, averaged over `repeat` passes.
 * @param {(text: string) => unknown} parse @param {string[]} texts @param {number} repeat
 */
function timeRound(parse, texts, repeat) {
  const begin = performance.now();
  for (let r = 0; r < repeat; r += 1) for (const text of texts) parse(text);
  return (performance.now() - begin) / repeat;
}

const median = (/** @type {number[]} */ values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)] ?? NaN;
};

const reader = await loadImportArea();
const ICAL = requireFromWeb("ical.js");
/** @type {Record<"ours" | "ical.js", (text: string) => unknown>} */
const subjects = {
  ours: (/** @type {string} */ text) => reader.parseIcsFile(text),
  "ical.js": (/** @type {string} */ text) =>
    new ICAL.Component(ICAL.parse(text)),
};

const sets = [
  {
    name: `generated, ${eventCount.toLocaleString("en-US")} events`,
    texts: [generateCalendar(eventCount)],
  },
  { name: "real-world fixture set", texts: fixtureTexts(fixturesDir) },
];

process.env.TZ = "UTC";
console.log(
  `\nparseIcsFile / ical.js parse throughput, medians of ${rounds} rounds:`,
);
for (const set of sets) {
  const bytes = set.texts.reduce((sum, text) => sum + text.length, 0);
  // Enough repeats that one round of the smaller set lasts tens of milliseconds.
  const repeat = Math.max(1, Math.ceil(2_000_000 / bytes));
  for (const parse of Object.values(subjects))
    timeRound(parse, set.texts, repeat); // warm-up
  /** @type {Record<string, number[]>} */
  const times = { ours: [], "ical.js": [] };
  for (let round = 0; round < rounds; round += 1) {
    /** @type {("ours" | "ical.js")[]} */
    const order = round % 2 === 0 ? ["ours", "ical.js"] : ["ical.js", "ours"];
    for (const name of order)
      times[name]?.push(timeRound(subjects[name], set.texts, repeat));
  }
  const ours = median(times.ours ?? []);
  const peer = median(times["ical.js"] ?? []);
  const ratio = peer / ours;
  const verdict = verdictOf(
    "ics",
    `${set.name}, ical.js / ours`,
    ratio,
    target,
    {
      higher: true,
    },
  );
  const megabytesPerSecond = (/** @type {number} */ ms) =>
    ((bytes / ms) * 1000) / 1_000_000;
  console.log(
    `  ${set.name.padEnd(36)} ${ratio.toFixed(2)}${verdict.padEnd(22)} ` +
      `ours ${megabytesPerSecond(ours).toFixed(1)} MB/s, ical.js ${megabytesPerSecond(peer).toFixed(1)} MB/s`,
  );
}

// Costly shapes within the 5 MiB limit against a plain calendar of about the same size, ours alone: time
// per MB of each shape over the plain one's. Target: no shape above 3 times the plain calendar.
const shapeTarget = 3;
/** @param {string} summary @param {string} [extra] */
const vevent = (summary, extra = "") =>
  `BEGIN:VEVENT\r\nDTSTART:20250310T090000Z\r\nSUMMARY:${summary}\r\n${extra}END:VEVENT\r\n`;
/** Europe/Berlin spelled with a different letter case in each event. @param {number} i */
const spelledZone = (i) =>
  [..."europe/berlin"]
    .map((c, j) => ((i >> (j % 12)) & 1 ? c.toUpperCase() : c))
    .join("");
const shapes = [
  {
    name: "plain",
    text: Array.from({ length: 25_000 }, (_, i) =>
      vevent(
        `Meeting ${i}`,
        "LOCATION:Room 1\r\nDESCRIPTION:Agenda and notes for the weekly meeting\r\n",
      ),
    ).join(""),
  },
  {
    name: "5 MB of backslashes in one SUMMARY",
    text: vevent("\\".repeat(5_000_000)),
  },
  {
    name: "4 MB of escapes in one LOCATION",
    text: vevent("x", `LOCATION:${"\\,".repeat(2_000_000)}\r\n`),
  },
  {
    name: "every TZID spelled differently",
    text: Array.from(
      { length: 40_000 },
      (_, i) =>
        `BEGIN:VEVENT\r\nDTSTART;TZID=${spelledZone(i)}:20250310T090000\r\nSUMMARY:M\r\nEND:VEVENT\r\n`,
    ).join(""),
  },
  {
    // Every event is read before its zone is known, so each is read again at the end.
    name: "every event's zone defined after it",
    text:
      Array.from(
        { length: 40_000 },
        () =>
          `BEGIN:VEVENT\r\nDTSTART;TZID=Office:20250310T090000\r\nDTEND;TZID=Office:20250310T100000\r\nSUMMARY:M\r\nEND:VEVENT\r\n`,
      ).join("") +
      "BEGIN:VTIMEZONE\r\nTZID:Office\r\nBEGIN:STANDARD\r\nDTSTART:16010101T000000\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n",
  },
];
/** @type {Record<string, number[]>} */
const perMb = Object.fromEntries(shapes.map((shape) => [shape.name, []]));
for (let round = 0; round < Math.max(3, Math.ceil(rounds / 3)); round += 1) {
  const order = round % 2 === 0 ? shapes : [...shapes].reverse();
  for (const shape of order)
    perMb[shape.name]?.push(
      timeRound(subjects.ours, [shape.text], 1) /
        (shape.text.length / 1_000_000),
    );
}
const plainPerMb = median(perMb.plain ?? []);
console.log(
  `\ncostly calendar files, time per MB against a plain calendar (target ≤ ${shapeTarget}):`,
);
for (const shape of shapes.slice(1)) {
  const ratio = median(perMb[shape.name] ?? []) / plainPerMb;
  const verdict = verdictOf(
    "ics",
    `${shape.name}, per MB / plain`,
    ratio,
    shapeTarget,
  );
  console.log(`  ${shape.name.padEnd(40)} ${ratio.toFixed(2)}${verdict}`);
}
