import { useState } from "react";
import { useTranslation } from "react-i18next";
import type { CalendarEvent } from "@/calendar";
import { formatDate, formatTime, toZoneTime } from "@/core/time";
import { weekAhead, isPastEvent } from "@/surfaces/events/dayGrouping";
import { WidgetEventDetail } from "./WidgetEventDetail";
import type { LayoutProps } from "./shared";

export const weekDotsPerDay = 4;

function DayEvent({ event, now, onSelect }: { event: CalendarEvent; now: Date; onSelect: () => void }) {
  const { t } = useTranslation();
  return (
    <li>
      <button
        type="button"
        onClick={onSelect}
        className={`hover:bg-default flex w-full items-center gap-2 rounded-md px-1 py-0.5 text-left text-sm ${
          isPastEvent(event, now) ? "opacity-50" : ""
        }`}
      >
        <span
          aria-hidden
          className="h-4 w-1 shrink-0 rounded-full"
          style={{ backgroundColor: event.account.color }}
        />
        <span className="text-muted w-14 shrink-0 text-xs tabular-nums">
          {event.all_day ? t("agenda.allDay") : formatTime(event.starts_at)}
        </span>
        <span className="min-w-0 flex-1 truncate">{event.title}</span>
      </button>
    </li>
  );
}

export function WeekWidget({ events, now }: LayoutProps) {
  const { t } = useTranslation();
  const days = weekAhead(events, toZoneTime(now));
  const [selectedDay, setSelectedDay] = useState(0);
  const [selectedEvent, setSelectedEvent] = useState<number | null>(null);

  // An event that left the data (deleted, moved away) takes the detail with it.
  const shown = selectedEvent === null ? undefined : events.find((e) => e.id === selectedEvent);
  if (shown) return <WidgetEventDetail event={shown} onBack={() => setSelectedEvent(null)} />;

  const day = days[selectedDay] ?? days[0];
  return (
    <div className="flex h-full min-h-0 flex-col gap-2">
      <h2 className="text-sm font-semibold">{t("widgets.week")}</h2>
      <div className="grid grid-cols-7 gap-1">
        {days.map((d, index) => {
          const selected = index === selectedDay;
          return (
            <button
              key={d.day.getTime()}
              type="button"
              aria-pressed={selected}
              aria-label={`${formatDate(d.day, { weekday: "long", day: "numeric" })}: ${t("widgets.events", {
                count: d.events.length,
              })}`}
              onClick={() => setSelectedDay(index)}
              className={`flex flex-col items-center rounded-lg py-1 text-xs ${
                selected ? "bg-[var(--accent)] text-white" : "hover:bg-default"
              }`}
            >
              <span aria-hidden>{formatDate(d.day, { weekday: "narrow" })}</span>
              <span
                aria-hidden
                className={`font-semibold ${index === 0 && !selected ? "text-[var(--accent)]" : ""}`}
              >
                {d.day.getDate()}
              </span>
              <span aria-hidden className="flex h-1.5 gap-0.5">
                {d.events.slice(0, weekDotsPerDay).map((e) => (
                  <span
                    key={e.id}
                    className="size-1.5 rounded-full"
                    style={{ backgroundColor: selected ? "currentColor" : e.account.color }}
                  />
                ))}
              </span>
            </button>
          );
        })}
      </div>
      <p className="text-muted text-xs font-medium">
        {selectedDay === 0
          ? t("widgets.today")
          : formatDate(day?.day ?? now, { weekday: "long", day: "numeric", month: "short" })}
      </p>
      {day && day.events.length > 0 ? (
        <ul className="flex min-h-0 flex-1 flex-col gap-0.5 overflow-y-auto">
          {day.events.map((event) => (
            <DayEvent key={event.id} event={event} now={now} onSelect={() => setSelectedEvent(event.id)} />
          ))}
        </ul>
      ) : (
        <p className="text-muted text-sm">{t("agenda.empty")}</p>
      )}
    </div>
  );
}
