// @ts-check
// A private speech service for one test: speech-dispatcher with the test output module of
// tests/integration/speech_service, which records every text with its language and voice in a folder of
// the test's own and speaks it into a sound file, never to a sound card.
import { spawn } from "node:child_process";
import { existsSync, mkdirSync, readFileSync } from "node:fs";
import { join } from "node:path";

import { repoRoot } from "./paths.mjs";
import { killTree, waitFor } from "./proc.mjs";

/**
 * @param {string} dir an empty folder of the test's own
 * @param {NodeJS.ProcessEnv} env
 */
export async function startSpeechService(dir, env) {
  mkdirSync(dir, { recursive: true });
  const socket = join(dir, "speechd.sock");
  const serviceEnv = { ...env, TEMBRIO_SPEECH_DIR: dir };
  const child = spawn(
    "speech-dispatcher",
    ["-s", "-t", "0", "-C", join(repoRoot, "tests/integration/speech_service"), "-S", socket],
    { env: { ...serviceEnv }, stdio: ["ignore", "ignore", "ignore"], cwd: dir },
  );
  child.on("error", () => {});
  await waitFor(() => {
    if (child.exitCode !== null) throw new Error("the speech service ended");
    return existsSync(socket) || undefined;
  }, "the speech service's socket");
  const record = join(dir, "said.txt");
  return {
    /** What the host's speech must be pointed at. */
    clientEnv: { SPEECHD_ADDRESS: `unix_socket:${socket}` },
    /** Each sentence spoken so far: when (epoch µs), in which language, with which voice, and the text. */
    said() {
      if (!existsSync(record)) return [];
      return readFileSync(record, "utf8")
        .split("\n")
        .filter((line) => line !== "")
        .map((line) => {
          const [ns, language, voice, ...text] = line.split("|");
          return { atMicros: Math.floor(Number(ns) / 1000), language, voice, text: text.join("|") };
        });
    },
    stop: async () => {
      if (child.pid !== undefined) await killTree(child.pid);
    },
  };
}
