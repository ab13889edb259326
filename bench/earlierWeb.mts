// The web project as an earlier commit had it, so a bench can build it and measure it beside this one in
// the same run. It shares this checkout's packages, which holds while the commits' lock files agree.
import { execFile } from "node:child_process";
import { symlink } from "node:fs/promises";
import { join, resolve } from "node:path";
import { promisify } from "node:util";

const repoRoot = resolve(import.meta.dirname, "..");
const run = promisify(execFile);

/** Writes `commit`'s web/ under `into` and answers its path; fails without the repository's history. */
export async function exportWeb(commit: string, into: string): Promise<string> {
  // The names travel as arguments, never inside the command text.
  await run("sh", [
    "-c",
    'git -C "$1" archive "$2" web | tar -x -C "$3"',
    "sh",
    repoRoot,
    commit,
    into,
  ]);
  const web = join(into, "web");
  await symlink(join(repoRoot, "web/node_modules"), join(web, "node_modules"));
  return web;
}
