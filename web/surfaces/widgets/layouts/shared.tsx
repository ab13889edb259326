// Pieces every widget layout shows: the countdown, the join button and the time line of an event.
import { Button } from "@heroui/react";
import { useTranslation } from "react-i18next";
import type { CalendarEvent } from "@/calendar";
import { openExternalUrl } from "@/core/host";
import { formatDate, formatTime, startOfDay, toZoneTime } from "@/core/time";
import { countdownText, meetingUrlOf } from "@/surfaces/schedule/schedule";

export interface LayoutProps {
  events: CalendarEvent[];
  now: Date;
}

export function Countdown({ event, now }: { event: CalendarEvent; now: Date }) {
  const { t } = useTranslation();
  const c = countdownText(Date.parse(event.starts_at), now.getTime());
  if (c === null) return null;
  return (
    <span className="text-xs font-medium text-[var(--accent)]">
      {c === "now" ? t("widgets.now") : t("widgets.in", { countdown: c })}
    </span>
  );
}

export function JoinButton({ event }: { event: CalendarEvent }) {
  const { t } = useTranslation();
  const url = meetingUrlOf(event);
  if (!url) return null;
  return (
    <Button size="sm" className="bg-[var(--accent)] text-white" onPress={() => void openExternalUrl(url)}>
      {t("widgets.join")}
    </Button>
  );
}

/** The countdown and join button of an event, side by side at the bottom of a layout. */
export function EventActions({ event, now }: { event: CalendarEvent; now: Date }) {
  return (
    <div className="flex items-center justify-between gap-2">
      <Countdown event={event} now={now} />
      <JoinButton event={event} />
    </div>
  );
}

export function timeRangeText(event: CalendarEvent): string {
  return `${formatTime(event.starts_at)} – ${formatTime(event.ends_at)}`;
}

export function TimeLine({ event, now }: { event: CalendarEvent; now: Date }) {
  const { t } = useTranslation();
  if (event.all_day) return <span className="text-muted text-xs">{t("agenda.allDay")}</span>;
  const start = toZoneTime(event.starts_at);
  const today = startOfDay(toZoneTime(now)).getTime() === startOfDay(start).getTime();
  const day = today ? "" : `${formatDate(start, { weekday: "short", day: "numeric", month: "short" })} · `;
  return <span className="text-muted text-xs">{`${day}${timeRangeText(event)}`}</span>;
}

export function AccountDot({ color }: { color: string }) {
  return <span aria-hidden className="size-2 shrink-0 rounded-full" style={{ backgroundColor: color }} />;
}
