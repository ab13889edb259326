// The stand-in's cost of one write with stored pictures, side by side in one run: two stand-ins with
// their data kept in a snapshot file, one whose demo user has uploaded three 5 MB pictures (15 MB), the
// other none. The same small write (the booking page's bio) is made on both in turn; prints the median
// time of each and their ratio, which should stay near 1 (a write's cost does not grow with pictures).
//
// Environment: BENCH_WRITES (default 60).
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { demoAccount } from "../../standin/src/seed/demoAccount.ts";
import { startStandin, type Standin } from "../../standin/src/server.ts";

const writes = Number(process.env.BENCH_WRITES ?? 60);
const PICTURE_BYTES = 5 * 1024 * 1024 - 1024;
const folder = mkdtempSync(join(tmpdir(), "tembrio-write-bench-"));

async function started(
  name: string,
): Promise<{ standin: Standin; token: string }> {
  const standin = await startStandin({
    snapshotPath: join(folder, `${name}.json`),
    log: () => {},
    seedOptions: { demoPassword: demoAccount.password },
  });
  const login = await fetch(`${standin.url}/api/v1/auth/login`, {
    method: "POST",
    headers: { "Content-Type": "application/json", Accept: "application/json" },
    body: JSON.stringify({ ...demoAccount, device_name: "Bench" }),
  });
  const token = ((await login.json()) as { data: { token: string } }).data
    .token;
  return { standin, token };
}

/** A picture the stand-in takes: PNG's signature, then filler. */
function picture(): Blob {
  const bytes = new Uint8Array(PICTURE_BYTES);
  bytes.set([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  for (let i = 8; i < bytes.length; i += 1) bytes[i] = (i * 7919) & 0xff;
  return new Blob([bytes], { type: "image/png" });
}

async function upload(
  target: { standin: Standin; token: string },
  path: string,
): Promise<void> {
  const form = new FormData();
  form.append("image", picture(), "picture.png");
  const answer = await fetch(`${target.standin.url}/api/v1/${path}`, {
    method: "POST",
    headers: {
      Authorization: `Bearer ${target.token}`,
      Accept: "application/json",
    },
    body: form,
  });
  if (answer.status !== 200)
    throw new Error(`${path} answered ${answer.status}`);
}

async function timedWrite(
  target: { standin: Standin; token: string },
  i: number,
): Promise<number> {
  const began = performance.now();
  const answer = await fetch(
    `${target.standin.url}/api/v1/me/booking-profile`,
    {
      method: "PATCH",
      headers: {
        Authorization: `Bearer ${target.token}`,
        Accept: "application/json",
        "Content-Type": "application/json",
      },
      body: JSON.stringify({ bio: `Write number ${i}` }),
    },
  );
  await answer.arrayBuffer();
  if (answer.status !== 200)
    throw new Error(`the write answered ${answer.status}`);
  return performance.now() - began;
}

const median = (values: number[]): number => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2
    ? sorted[mid]!
    : (sorted[mid - 1]! + sorted[mid]!) / 2;
};

const plain = await started("plain");
const pictured = await started("pictured");
try {
  for (const path of [
    "me/avatar",
    "me/booking-profile/cover",
    "me/booking-profile/logo",
  ])
    await upload(pictured, path);
  const times = { plain: [] as number[], pictured: [] as number[] };
  for (let i = 0; i < writes; i += 1) {
    // In turn, so both see the same load on the machine.
    times.plain.push(await timedWrite(plain, i));
    times.pictured.push(await timedWrite(pictured, i));
  }
  const [a, b] = [median(times.plain), median(times.pictured)];
  console.log(
    `stand-in write, median of ${writes}: ${a.toFixed(2)} ms without pictures, ${b.toFixed(2)} ms with 15 MB of pictures`,
  );
  console.log(
    `stand-in write with 15 MB of pictures / without: ${(b / a).toFixed(2)}x`,
  );
} finally {
  await plain.standin.close();
  await pictured.standin.close();
  rmSync(folder, { recursive: true, force: true });
}
