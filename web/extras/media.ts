// Silencing what the computer plays before a reminder is read aloud; nothing is resumed afterwards.

import { invoke } from "@/core/host";

/** Outside the desktop host the call is skipped and this resolves. */
export async function pauseMedia(): Promise<void> {
  const paused = await invoke("media_pause");
  if (paused.kind === "error") throw new Error(paused.error);
}
