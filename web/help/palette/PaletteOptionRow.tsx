import type { KeyboardEvent } from "react";
import { useTranslation } from "react-i18next";
import { eventWallClockRange, type CalendarEvent } from "@/calendar";
import { formatDate, formatTime } from "@/core/format";
import { KeyCap } from "@/help/shortcuts/KeyCap";
import { shortcutHint } from "@/help/shortcuts/shortcutTable";
import type { PaletteCommand } from "./paletteCommands";

export type PaletteOption =
  | { kind: "command"; id: string; item: PaletteCommand; label: string }
  | { kind: "event"; id: string; event: CalendarEvent };

export const paletteListId = "command-palette-list";
export const paletteOptionElementId = (option: PaletteOption) => `palette-option-${option.id}`;

type Translate = (key: string) => string;

/** "Tue, Dec 15 · 10:00 AM"; an all-day event's date is its own calendar date. */
export function paletteEventLine(event: CalendarEvent, t: Translate): string {
  const day = formatDate(eventWallClockRange(event).start, {
    weekday: "short",
    day: "numeric",
    month: "short",
  });
  return `${day} · ${event.all_day ? t("calendars.allDay") : formatTime(event.starts_at)}`;
}

export interface PaletteOptionRowProps {
  option: PaletteOption;
  selected: boolean;
  onRun: () => void;
  onHover: () => void;
}

export function PaletteOptionRow({ option, selected, onRun, onHover }: PaletteOptionRowProps) {
  const { t } = useTranslation();
  const onKeyDown = (e: KeyboardEvent) => {
    if (e.key !== "Enter" && e.key !== " ") return;
    e.preventDefault();
    onRun();
  };
  const hint = option.kind === "command" && option.item.hint ? shortcutHint(option.item.hint) : undefined;
  return (
    <div
      id={paletteOptionElementId(option)}
      role="option"
      aria-selected={selected}
      tabIndex={-1}
      onClick={onRun}
      onKeyDown={onKeyDown}
      onMouseMove={selected ? undefined : onHover}
      className={`flex cursor-pointer items-center gap-3 rounded-lg px-3 py-2 text-sm ${
        selected ? "bg-default" : ""
      }`}
    >
      {option.kind === "command" ? (
        <>
          <span className="min-w-0 flex-1 truncate">{option.label}</span>
          {hint && <KeyCap keys={[hint]} />}
        </>
      ) : (
        <>
          <span
            aria-hidden
            className="w-1 self-stretch rounded-full"
            style={{ backgroundColor: option.event.account.color }}
          />
          <span className="flex min-w-0 flex-col">
            <span className="truncate font-medium">{option.event.title}</span>
            <span className="truncate text-xs text-muted">{paletteEventLine(option.event, t)}</span>
          </span>
        </>
      )}
    </div>
  );
}
