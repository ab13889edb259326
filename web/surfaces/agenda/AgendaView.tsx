// The agenda pop-up's page: today's events, the next meeting to join, and the way to the main window.
import { Button, Spinner } from "@heroui/react";
import { useEffect, useMemo } from "react";
import { useTranslation } from "react-i18next";
import type { CalendarEvent } from "@/calendar";
import { openExternalUrl } from "@/core/host";
import { useThemeSync } from "@/core/theme";
import { formatDate, formatTime } from "@/core/time";
import { useSurfaceDay } from "@/surfaces/clock/useDayEvents";
import { eventsOnDay, isPastEvent } from "@/surfaces/events/dayGrouping";
import { hideAgenda, navigateMain, openEventInMain } from "@/surfaces/events/surfaceEvents";
import { countdownText, meetingUrlOf, upcomingTimedEvents } from "@/surfaces/schedule/schedule";

export const agendaClockMs = 30_000;

function JoinCard({ event, url, now }: { event: CalendarEvent; url: string; now: Date }) {
  const { t } = useTranslation();
  const time = formatTime(event.starts_at);
  const countdown = countdownText(Date.parse(event.starts_at), now.getTime());
  const when =
    countdown === null || countdown === "now"
      ? t("agenda.startsNow", { time })
      : t("agenda.startsIn", { countdown, time });
  return (
    <section aria-label={event.title} className="bg-accent-soft flex items-center gap-3 rounded-xl p-3">
      <div className="min-w-0 flex-1">
        <p className="truncate font-medium">{event.title}</p>
        <p className="text-muted text-xs">{when}</p>
      </div>
      <Button
        size="sm"
        onPress={() => {
          void openExternalUrl(url);
          void hideAgenda();
        }}
      >
        {t("agenda.join")}
      </Button>
    </section>
  );
}

function AgendaRow({ event, now }: { event: CalendarEvent; now: Date }) {
  const { t } = useTranslation();
  return (
    <li>
      <button
        type="button"
        className={`hover:bg-default flex w-full items-center gap-3 rounded-lg px-2 py-1.5 text-left ${
          isPastEvent(event, now) ? "opacity-50" : ""
        }`}
        onClick={() => void openEventInMain(event)}
      >
        <span
          aria-hidden
          className="size-2 shrink-0 rounded-full"
          style={{ backgroundColor: event.account.color }}
        />
        <span className="text-muted w-16 shrink-0 text-xs tabular-nums">
          {event.all_day ? t("agenda.allDay") : formatTime(event.starts_at)}
        </span>
        <span className="min-w-0 flex-1 truncate text-sm">{event.title}</span>
      </button>
    </li>
  );
}

function AgendaBody({
  signedIn,
  isLoading,
  list,
  now,
}: {
  signedIn: boolean;
  isLoading: boolean;
  list: CalendarEvent[];
  now: Date;
}) {
  const { t } = useTranslation();
  if (!signedIn) return <p className="text-muted p-4 text-sm">{t("agenda.signedOut")}</p>;
  if (isLoading)
    return (
      <div className="flex flex-1 items-center justify-center">
        <Spinner />
      </div>
    );
  if (list.length === 0) return <p className="text-muted p-4 text-sm">{t("agenda.empty")}</p>;
  return (
    <ul aria-label={t("agenda.title")} className="flex flex-col gap-0.5 overflow-y-auto px-2 pb-2">
      {list.map((event) => (
        <AgendaRow key={event.id} event={event} now={now} />
      ))}
    </ul>
  );
}

/** The agenda surface. While hidden it keeps ticking and polling, so an opening shows current data. */
export function AgendaView({ signedIn }: { signedIn: boolean }) {
  const { t } = useTranslation();
  useThemeSync();
  const { now, day, events, isLoading } = useSurfaceDay({
    tickMs: agendaClockMs,
    days: 1,
    tickOnFocus: true,
    skip: !signedIn,
  });
  const list = useMemo(() => eventsOnDay(events, day), [events, day]);
  const join = useMemo(() => {
    const event = upcomingTimedEvents(list, now.getTime()).find((e) => meetingUrlOf(e) !== null);
    const url = event ? meetingUrlOf(event) : null;
    return event && url ? { event, url } : null;
  }, [list, now]);

  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.key === "Escape") void hideAgenda();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, []);

  return (
    <main data-surface="agenda" className="bg-background text-foreground flex h-screen flex-col">
      <header className="flex items-center justify-between gap-2 p-3">
        <h1 className="text-sm font-semibold">
          {formatDate(day, { weekday: "long", day: "numeric", month: "long" })}
        </h1>
        <Button size="sm" variant="ghost" onPress={() => void navigateMain({ path: "/" })}>
          {t("agenda.openApp")}
        </Button>
      </header>
      {signedIn && join ? (
        <div className="px-3 pb-2">
          <JoinCard event={join.event} url={join.url} now={now} />
        </div>
      ) : null}
      <AgendaBody signedIn={signedIn} isLoading={isLoading} list={list} now={now} />
    </main>
  );
}
