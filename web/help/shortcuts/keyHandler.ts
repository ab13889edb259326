import { dispatchAppCommand, type AppCommand } from "@/core/shell";
import { digitCommands, gChordCommands } from "./shortcutTable";

/** How long after G its second key counts. */
export const gChordWindowMs = 1500;

export interface ShortcutKey {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  altKey: boolean;
  shiftKey: boolean;
}

export interface ShortcutResult {
  command?: AppCommand;
  pendingG: boolean;
}

/**
 * The command a key stands for. Ctrl/⌘ combinations and F1 work while typing and over dialogs; single
 * keys do not. Shift is not looked at for single keys, so "?" works with the Shift that types it.
 * Ctrl+R and Ctrl+Q are not here: the application menu's reload and quit items own them.
 */
export function resolveShortcut(
  event: ShortcutKey,
  { blocked, pendingG }: { blocked: boolean; pendingG: boolean },
): ShortcutResult {
  const key = event.key.toLowerCase();
  const modifier = event.ctrlKey || event.metaKey;
  if (modifier && !event.altKey) {
    if (key === "k" && !event.shiftKey) return { command: "palette.open", pendingG: false };
    if (key === "a" && event.shiftKey) return { command: "availability.copy", pendingG: false };
    const digit = event.shiftKey ? undefined : digitCommands[key];
    return digit ? { command: digit, pendingG: false } : { pendingG: false };
  }
  if (key === "f1") return { command: "help.open", pendingG: false };
  if (blocked || event.altKey || modifier) return { pendingG: false };
  if (pendingG) {
    const command = gChordCommands[key];
    return command ? { command, pendingG: false } : { pendingG: false };
  }
  if (key === "?") return { command: "shortcuts.open", pendingG: false };
  if (key === "g") return { pendingG: true };
  if (key === "n") return { command: "event.new", pendingG: false };
  if (key === "t") return { command: "calendar.today", pendingG: false };
  return { pendingG: false };
}

const nonTypingInputs = new Set(["button", "checkbox", "radio", "range", "reset", "submit"]);
const typingRoles = new Set(["textbox", "combobox", "searchbox"]);

/** Whether keys on this target are text the user types. */
export function isTypingTarget(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  if (target.isContentEditable) return true;
  const editable = target.closest("[contenteditable]")?.getAttribute("contenteditable");
  if (editable !== undefined && editable !== null && editable !== "false") return true;
  if (target instanceof HTMLTextAreaElement || target instanceof HTMLSelectElement) return true;
  if (target instanceof HTMLInputElement && !nonTypingInputs.has(target.type)) return true;
  return typingRoles.has(target.getAttribute("role") ?? "");
}

type KeyEventLike = ShortcutKey &
  Pick<KeyboardEvent, "repeat" | "defaultPrevented" | "target"> & {
    preventDefault: () => void;
  };

/**
 * The main window's keydown handler with its G-chord memory. Events the page already handled and
 * auto-repeats are ignored, so holding N makes one event.
 */
export function createShortcutKeyHandler(
  now: () => number = Date.now,
  dispatch: (id: AppCommand) => void = dispatchAppCommand,
  doc: Document = document,
): (event: KeyEventLike) => void {
  let memory = { on: false, at: 0 };
  return (event) => {
    if (event.defaultPrevented || event.repeat) return;
    const blocked =
      doc.querySelector('[role="dialog"], [role="alertdialog"]') !== null || isTypingTarget(event.target);
    const time = now();
    const pendingG = memory.on && time - memory.at < gChordWindowMs;
    const result = resolveShortcut(event, { blocked, pendingG });
    memory = { on: result.pendingG, at: time };
    if (!result.command) return;
    event.preventDefault();
    dispatch(result.command);
  };
}
