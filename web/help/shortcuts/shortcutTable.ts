import type { AppCommand } from "@/core/shell";
import { isMacPlatform } from "@/core/shell";

// The one table of the main window's keys: the key handler, the shortcuts dialog, the palette's key hints
// and the help centre all read it.

export type ShortcutGroup = "general" | "navigation" | "calendar" | "palette";

/** Keys pressed together. */
export type ShortcutStep = readonly string[];
/** One way to press the shortcut: one step, or the two steps of a chord. */
export type ShortcutAlternative = readonly ShortcutStep[];

export interface ShortcutEntry {
  group: ShortcutGroup;
  id: string;
  /** Translation key. */
  label: string;
  mac: readonly ShortcutAlternative[];
  other: readonly ShortcutAlternative[];
}

export const shortcutGroups: readonly ShortcutGroup[] = ["general", "navigation", "calendar", "palette"];

/** "Ctrl K" is one step of two keys; ["G", "H"] is a chord of two steps. */
const press = (...steps: string[]): ShortcutAlternative => steps.map((step) => step.split(" "));

const macKeys: Readonly<Record<string, string>> = { Ctrl: "⌘", Shift: "⇧" };
const onMac = (alternatives: readonly ShortcutAlternative[]) =>
  alternatives.map((alternative) => alternative.map((step) => step.map((key) => macKeys[key] ?? key)));

function row(
  group: ShortcutGroup,
  id: string,
  other: readonly ShortcutAlternative[],
  mac: readonly ShortcutAlternative[] = onMac(other),
): ShortcutEntry {
  return { group, id, label: `shortcuts.items.${id}`, mac, other };
}

export const shortcutTable: readonly ShortcutEntry[] = [
  row("general", "palette", [press("Ctrl K")]),
  row("general", "quickOpen", [press("Ctrl Alt Space")], [press("⌘ ⇧ Space")]),
  row("general", "shortcuts", [press("?")]),
  row("general", "helpCenter", [press("F1")]),
  row("general", "newEvent", [press("N")]),
  row("general", "copyAvailability", [press("Ctrl Shift A")]),
  row("general", "reload", [press("Ctrl R")]),
  row("general", "quit", [press("Ctrl Q")]),
  row("navigation", "goHome", [press("G", "H"), press("Ctrl 1")]),
  row("navigation", "goCalendars", [press("G", "C"), press("Ctrl 2")]),
  row("navigation", "goBooking", [press("G", "B"), press("Ctrl 3")]),
  row("navigation", "goSettings", [press("G", "S"), press("Ctrl 5")]),
  row("calendar", "today", [press("T")]),
  row("palette", "paletteMove", [press("↑"), press("↓")]),
  row("palette", "paletteRun", [press("Enter")]),
  row("palette", "paletteClose", [press("Esc")]),
];

/** The second key after G. */
export const gChordCommands: Readonly<Record<string, AppCommand>> = {
  b: "go.booking",
  c: "go.calendars",
  h: "go.home",
  s: "go.settings",
};

/** Ctrl (⌘ on macOS) with a digit. */
export const digitCommands: Readonly<Record<string, AppCommand>> = {
  "1": "go.home",
  "2": "go.calendars",
  "3": "go.booking",
  "5": "go.settings",
};

/** The row's alternatives on this platform. */
export function platformKeys(entry: ShortcutEntry, mac: boolean = isMacPlatform()) {
  return mac ? entry.mac : entry.other;
}

/** ‘Ctrl+K’, ‘G H’, ‘⌘⇧A’: the first alternative of a row; undefined for an unknown id. */
export function shortcutHint(id: string, mac: boolean = isMacPlatform()): string | undefined {
  const entry = shortcutTable.find((e) => e.id === id);
  const first = entry ? platformKeys(entry, mac)[0] : undefined;
  return first?.map((step) => step.join(mac ? "" : "+")).join(" ");
}
