// @ts-check
// Reading time of e-mail messages and loose text into event drafts: 1 MB texts built to make patterns
// backtrack (runs of digits and separators, "<style" left open, thousands of "=?" words, a flood of part
// delimiters) against a plain 1 MB letter, in one Node run. Each text's figure is the median of its rounds;
// the ratio to the plain letter is the result, the time per MB is printed beside it. Target: every text
// read in well under a second per MB. Needs no display.
//
// Environment: BENCH_PHRASE_ROUNDS (default 7).
import { loadImportArea } from "./loadImportArea.mjs";

const rounds = Number(process.env.BENCH_PHRASE_ROUNDS ?? 7);
const megabyte = 1_000_000;
const limitMs = 1000;

/** `unit` repeated up to `size` characters. @param {string} unit @param {number} [size] */
const fill = (unit, size = megabyte) =>
  unit.repeat(Math.ceil(size / unit.length)).slice(0, size);

const paragraph =
  "Hola equipo, les escribo para confirmar la reunión del próximo martes a las 10:30 en la sala 4. " +
  "Please bring the quarterly figures; we will go through the budget, the hiring plan and the roadmap, " +
  "and we should be done by noon. Si alguien no puede venir, avísenme antes del viernes.\n\n";
const headers = (
  /** @type {string} */ type,
  /** @type {string} */ subject = "Plan",
) =>
  `From: ana@example.com\nDate: Mon, 3 Mar 2025 09:00:00 -0600\nSubject: ${subject}\nContent-Type: ${type}\n\n`;

/** @type {{ name: string, text: string, read: "email" | "text" }[]} */
const texts = [
  { name: "plain 1 MB letter", text: headers("text/plain; charset=utf-8") + fill(paragraph), read: "email" },
  { name: "digit and separator runs", text: fill("1-1:1/1 12-3-45 6:7 a 8 9.0:1 ") + fill("7", 1000), read: "text" },
  { name: "one run of digits", text: fill("1"), read: "text" },
  { name: "digit runs in a message", text: headers("text/plain") + fill("10:00-11/12-2025 3 a las 4 "), read: "email" },
  { name: '"<style" with no end', text: headers("text/html") + fill("<style <script x<br <p>&#1"), read: "email" },
  { name: 'thousands of "=?" words', text: headers("text/plain", fill("=?utf-8?q?a=?= =?x?b?=?", megabyte)), read: "email" },
  { name: "a flood of part delimiters", text: headers("multipart/mixed; boundary=b") + fill("--b\n\n=\n"), read: "email" },
  { name: "quoted-printable equals signs", text: headers("text/plain") .replace("\n\n", "\nContent-Transfer-Encoding: quoted-printable\n\n") + fill("=  =3D=\n= "), read: "email" },
]; // prettier-ignore

const reader = await loadImportArea();
const now = new Date(2025, 2, 10, 12, 0);
/** @param {{ text: string, read: "email" | "text" }} set */
const readOnce = (set) =>
  set.read === "email"
    ? reader.emailToDrafts(set.text, now)
    : reader.textToDraft(set.text, now);

const median = (/** @type {number[]} */ values) =>
  [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? NaN;

/** @type {number[][]} */
const times = texts.map(() => []);
for (const set of texts) readOnce(set); // warm-up
for (let round = 0; round < rounds; round += 1) {
  // Alternate the order so that no text always runs on a warmer engine.
  const order =
    round % 2 === 0
      ? texts.map((_, i) => i)
      : texts.map((_, i) => texts.length - 1 - i);
  for (const i of order) {
    const set = texts[i];
    if (!set) continue;
    const begin = performance.now();
    readOnce(set);
    times[i]?.push(performance.now() - begin);
  }
}

const perMegabyte = texts.map(
  (set, i) => (median(times[i] ?? []) / set.text.length) * megabyte,
);
const plain = perMegabyte[0] ?? NaN;
console.log(
  `\nE-mail and text reading, time per MB, medians of ${rounds} rounds (ratio to the plain letter):`,
);
texts.forEach((set, i) => {
  const ms = perMegabyte[i] ?? NaN;
  const verdict = ms < limitMs ? "under 1 s/MB: met" : "under 1 s/MB: missed";
  console.log(
    `  ${set.name.padEnd(32)} ${(ms / plain).toFixed(2).padStart(6)}x  ${ms.toFixed(1).padStart(7)} ms/MB  (${verdict})`,
  );
});
