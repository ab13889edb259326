// The static checks (type check, lint, format check), run side by side and written as one JUnit test case
// each, so a failure is counted as a failed test beside the others rather than a bare exit status.
// Usage: node scripts/checks.mjs <report.xml>
import { spawn } from "node:child_process";
import { writeFileSync } from "node:fs";

const checks = [
  ["type check", "typecheck"],
  ["lint", "lint"],
  ["format check", "format:check"],
];

function run(script) {
  const started = performance.now();
  return new Promise((resolve) => {
    const child = spawn("npm", ["run", "--silent", script], { stdio: ["ignore", "pipe", "pipe"] });
    let output = "";
    child.stdout.on("data", (chunk) => (output += chunk));
    child.stderr.on("data", (chunk) => (output += chunk));
    child.on("close", (code) =>
      resolve({ ok: code === 0, output, seconds: (performance.now() - started) / 1000 }),
    );
  });
}

const xmlText = (text) =>
  text
    .replace(/\x1b\[[0-9;]*m/g, "")
    .replace(/[^\x09\x0a\x0d\x20-\ud7ff\ue000-\ufffd]/gu, "")
    .replace(/&/g, "&amp;")
    .replace(/</g, "&lt;")
    .replace(/>/g, "&gt;")
    .replace(/"/g, "&quot;");

const results = await Promise.all(checks.map(async ([name, script]) => ({ name, ...(await run(script)) })));
const failed = results.filter((r) => !r.ok);
const cases = results.map((r) => {
  const head = `    <testcase classname="static checks" name="${r.name}" time="${r.seconds.toFixed(3)}"`;
  if (r.ok) return `${head}/>`;
  return `${head}>\n      <failure message="${r.name} failed">${xmlText(r.output)}</failure>\n    </testcase>`;
});
const xml = `<?xml version="1.0" encoding="UTF-8"?>
<testsuites name="static checks" tests="${results.length}" failures="${failed.length}">
  <testsuite name="static checks" tests="${results.length}" failures="${failed.length}">
${cases.join("\n")}
  </testsuite>
</testsuites>
`;
const report = process.argv[2];
if (report) writeFileSync(report, xml);
for (const r of results) {
  console.log(`${r.ok ? "✓" : "✗"} ${r.name} (${r.seconds.toFixed(1)} s)`);
  if (!r.ok) console.log(r.output);
}
process.exit(failed.length ? 1 : 0);
