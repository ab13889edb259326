import { useTranslation } from "react-i18next";
import { formatTime, toZoneTime } from "@/core/time";
import { eventsOnDay, isPastEvent } from "@/surfaces/events/dayGrouping";
import { nextEvent } from "@/surfaces/schedule/schedule";
import { AccountDot, EventActions, type LayoutProps } from "./shared";

export const todayRows = 6;

export function TodayWidget({ events, now }: LayoutProps) {
  const { t } = useTranslation();
  const list = eventsOnDay(events, toZoneTime(now));
  const next = nextEvent(list, now.getTime());
  return (
    <div className="flex h-full flex-col gap-2">
      <h2 className="text-sm font-semibold">{t("widgets.today")}</h2>
      {list.length === 0 ? (
        <p className="text-muted text-sm">{t("agenda.empty")}</p>
      ) : (
        <ul className="flex flex-col gap-1">
          {list.slice(0, todayRows).map((event) => (
            <li
              key={event.id}
              className={`flex items-center gap-2 text-sm ${isPastEvent(event, now) ? "opacity-50" : ""}`}
            >
              <AccountDot color={event.account.color} />
              <span className="text-muted w-14 shrink-0 text-xs tabular-nums">
                {event.all_day ? t("agenda.allDay") : formatTime(event.starts_at)}
              </span>
              <span className="min-w-0 flex-1 truncate">{event.title}</span>
            </li>
          ))}
        </ul>
      )}
      {next ? (
        <div className="mt-auto">
          <EventActions event={next} now={now} />
        </div>
      ) : null}
    </div>
  );
}
