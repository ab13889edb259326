// Reading reminders aloud: the host's speech command on the platforms it serves, else the web view's own
// speech synthesis.

import { invoke, isDesktopHost } from "@/core/host";

function userAgent(): string {
  return typeof navigator === "undefined" ? "" : navigator.userAgent;
}

/** Whether the host speaks; read once at load, as the page's platform does not change. */
export const nativeSpeech = isDesktopHost() && /Mac|Windows/.test(userAgent());

export function speechSupported(): boolean {
  return nativeSpeech || (typeof window !== "undefined" && "speechSynthesis" in window);
}

/** Resolves when the host has finished speaking; the browser's synthesis resolves at once. */
export async function speakAloud(text: string, language: string): Promise<void> {
  if (nativeSpeech) {
    const spoken = await invoke("speech_speak", { text, language });
    if (spoken.kind === "error") throw new Error(spoken.error);
    return;
  }
  if (typeof window === "undefined" || !("speechSynthesis" in window)) return;
  const utterance = new SpeechSynthesisUtterance(text);
  utterance.lang = language;
  window.speechSynthesis.speak(utterance);
}
