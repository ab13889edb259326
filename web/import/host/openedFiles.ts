// Calendar files handed to the host (command line, a second launch, the desktop's "open with"): taken
// from the host's list and read in order, then kept in a channel until the import host listens.
import { hostBridge, invoke, listen, type HostBridge } from "@/core/host";
import { createBufferedChannel } from "@/import/bufferedChannel";

export type OpenedFile =
  { name: string; ok: true; text: string } | { name: string; ok: false; error: string };

export const openedFilesEvent = "opened-files://new";

export const openedFileChannel = createBufferedChannel<OpenedFile>();

/** The text after the last "/" or "\". */
export function openedFileName(path: string): string {
  return path.slice(Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\")) + 1);
}

/** Never fails: the command's error becomes the file's. */
export async function readOpenedFile(path: string): Promise<OpenedFile> {
  const name = openedFileName(path);
  const read = await invoke<unknown>("read_ics_file", { path });
  if (read.kind === "ok" && typeof read.value === "string") return { name, ok: true, text: read.value };
  return { name, ok: false, error: read.kind === "error" ? read.error : "unavailable" };
}

async function drainOpenedFiles(): Promise<void> {
  const taken = await invoke<unknown>("opened_files_take");
  const paths = taken.kind === "ok" && Array.isArray(taken.value) ? taken.value : [];
  for (const path of paths) {
    if (typeof path === "string") openedFileChannel.push(await readOpenedFile(path));
  }
}

// The page's host bridge once it listens: a page has one, so this is "once per page".
let listeningOn: HostBridge | undefined;

/** The first subscription in the page also listens to the host and takes what it listed before. */
export function subscribeOpenedFiles(handler: (file: OpenedFile) => void): () => void {
  const bridge = hostBridge();
  if (!bridge) return () => {};
  const remove = openedFileChannel.subscribe(handler);
  if (listeningOn !== bridge) {
    listeningOn = bridge;
    void listen(openedFilesEvent, () => void drainOpenedFiles());
    void drainOpenedFiles();
  }
  return remove;
}
