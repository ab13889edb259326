import type { AppCommand } from "@/core/shell";

export interface PaletteCommand {
  id: AppCommand;
  command: AppCommand;
  /** Translation key. */
  label: string;
  /** A shortcut-table row whose key hint is shown. */
  hint?: string;
  /** Offered only while the main window shows "/calendars". */
  calendarOnly?: boolean;
}

const command = (
  id: AppCommand,
  label: string,
  extra: Pick<PaletteCommand, "hint" | "calendarOnly"> = {},
): PaletteCommand => ({ id, command: id, label: `palette.commands.${label}`, ...extra });

export const paletteCommands: readonly PaletteCommand[] = [
  command("go.home", "goHome", { hint: "goHome" }),
  command("go.calendars", "goCalendars", { hint: "goCalendars" }),
  command("go.booking", "goBooking", { hint: "goBooking" }),
  command("go.settings", "goSettings", { hint: "goSettings" }),
  command("go.accounts", "goAccounts"),
  command("event.new", "newEvent", { hint: "newEvent" }),
  command("sync.now", "sync"),
  command("calendar.today", "today", { hint: "today", calendarOnly: true }),
  command("calendar.prev", "prev", { calendarOnly: true }),
  command("calendar.next", "next", { calendarOnly: true }),
  command("calendar.view.day", "view.day", { calendarOnly: true }),
  command("calendar.view.week", "view.week", { calendarOnly: true }),
  command("calendar.view.month", "view.month", { calendarOnly: true }),
  command("calendar.view.year", "view.year", { calendarOnly: true }),
  command("calendar.view.agenda", "view.agenda", { calendarOnly: true }),
  command("theme.toggle", "theme"),
  command("availability.copy", "availability", { hint: "copyAvailability" }),
  command("shortcuts.open", "shortcuts", { hint: "shortcuts" }),
  command("help.open", "help", { hint: "helpCenter" }),
];

/** The rows offered on a page: the calendar's own only on the calendars page. */
export function offeredCommands(onCalendars: boolean): readonly PaletteCommand[] {
  return onCalendars ? paletteCommands : paletteCommands.filter((c) => !c.calendarOnly);
}
