import { Chip } from "@heroui/react";
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { AccountDot } from "@/calendar/ui";
import { eventWallClockRange, type CalendarEvent } from "@/calendar";
import { formatDate, formatTime } from "@/core/format";

export interface ReviewEventRowProps {
  event: CalendarEvent;
  /** The buttons for this event. */
  children?: ReactNode;
}

/** One event of a pair: its account's colour, title, when, the account and whether the user organises it. */
export function ReviewEventRow({ event, children }: ReviewEventRowProps) {
  const { t } = useTranslation();
  const day = formatDate(eventWallClockRange(event).start, {
    weekday: "short",
    day: "numeric",
    month: "short",
  });
  const when = event.all_day
    ? t("calendars.allDay")
    : `${formatTime(event.starts_at)} – ${formatTime(event.ends_at)}`;
  return (
    <div className="flex flex-wrap items-center gap-3" data-review-event={event.id}>
      <AccountDot color={event.account.color} />
      <div className="flex min-w-0 flex-1 flex-col">
        <span className="truncate text-sm font-medium">{event.title}</span>
        <span className="text-xs text-muted">{`${day} · ${when}`}</span>
        <span className="flex flex-wrap items-center gap-2 text-xs text-muted">
          {event.account.email}
          {event.is_organizer && <Chip size="sm">{t("review.organizer")}</Chip>}
        </span>
      </div>
      {children && <div className="flex flex-wrap gap-2">{children}</div>}
    </div>
  );
}
