import type FullCalendar from "@fullcalendar/react";
import { skipToken } from "@reduxjs/toolkit/query";
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useLocation, useNavigate } from "react-router";
import { calendarQueriesApi, useEventsQuery, useInsightsQuery } from "@/calendar/api";
import { routePaths, routeTo, useAppCommand, type AppCommand } from "@/core/shell";
import { useAppDispatch, useAppSelector } from "@/core/store";
import { calendarViewChanged, selectCalendarView, type CalendarView } from "@/core/store/preferencesSlice";
import { activeTimeZone, toApiTime, zoneNow } from "@/core/time";
import { lazyPage, LoadFailedCard } from "@/core/ui";
import { calendarViewMap, nextFullHourOn, toCalendarGridEvents } from "@/calendar/grid/gridEvents";
import { apiPeriod, firstGridRange } from "@/calendar/grid/gridRange";
import { findConflictingEventIds } from "@/calendar/grid/overlaps";
import type { CalendarEvent, EventFormState } from "@/calendar/model/records";
import { CalendarsEmptyState } from "./CalendarsEmptyState";
import { CalendarToolbar } from "./CalendarToolbar";
import { EventContextMenu, type ContextMenuTarget } from "./EventContextMenu";
import { readCalendarRouteState } from "./routeState";
import { useEventMove } from "./useEventMove";
import { useShownEvents } from "./useShownEvents";
import { useSyncAllAccounts } from "./useSyncAllAccounts";

// The grid library is the largest part of the page: its own module, which the page's HTML asks for beside
// the bundle (see startScript.ts), so the browser compiles both at once and a start on another page never
// runs it.
const CalendarGrid = lazyPage(() => import("./CalendarGrid"), "CalendarGrid");

const noEvents: CalendarEvent[] = [];

/**
 * Events wait for the account count, so a user without accounts never asks for any; a failed count
 * leaves the grid working.
 */
function eventsMayLoad(count: { data?: { connected_accounts: number }; isError: boolean }): boolean {
  return count.isError || (count.data !== undefined && count.data.connected_accounts !== 0);
}

/** "/calendars": every event of every account in one grid, in the view the user last chose. */
export function CalendarsPage() {
  const { t, i18n } = useTranslation();
  const dispatch = useAppDispatch();
  const navigate = useNavigate();
  const location = useLocation();
  const view = useAppSelector(selectCalendarView);
  const calendarRef = useRef<FullCalendar | null>(null);
  // The grid's module loads after the page's first render: the effects that drive the grid run again once
  // it is mounted.
  const [gridMounted, setGridMounted] = useState(false);
  const gridRef = useCallback((grid: FullCalendar | null) => {
    calendarRef.current = grid;
    setGridMounted(grid !== null);
  }, []);
  const [title, setTitle] = useState("");
  // The period the grid opens on is known before the grid is there (the start's own request asked for
  // it), so its events are on their way at the first render and the grid's first drawing has them. A
  // link that names a view or a date waits for the grid's own period.
  const [range, setRange] = useState<{ start: string; end: string } | null>(() =>
    readCalendarRouteState(location.state) ? null : apiPeriod(firstGridRange(view, zoneNow())),
  );
  const [menuTarget, setMenuTarget] = useState<ContextMenuTarget | null>(null);

  const zone = activeTimeZone();
  const insights = useInsightsQuery({ tz: zone });
  const isEmpty = insights.data?.connected_accounts === 0;
  const eventsQuery = useEventsQuery(range && eventsMayLoad(insights) ? range : skipToken);
  // The same rule, applied the moment the count arrives: through a render and an effect the period's
  // request would leave a frame or more later. The query above then finds it under way.
  useEffect(() => {
    if (!range) return;
    let current = true;
    const count = dispatch(
      calendarQueriesApi.endpoints.insights.initiate({ tz: zone }, { subscribe: false }),
    );
    void count.then(({ data, isError }) => {
      if (current && eventsMayLoad({ data, isError }))
        void dispatch(calendarQueriesApi.util.prefetch("events", range, {}));
    });
    return () => {
      current = false;
    };
  }, [range, zone, dispatch]);
  const events = eventsQuery.data ?? noEvents;
  // A failed refresh keeps the last events; a period whose events never came says so.
  const periodFailed = eventsQuery.isError && eventsQuery.currentData === undefined;
  const answered = useMemo(() => toCalendarGridEvents(events, findConflictingEventIds(events)), [events]);
  // A narrower view's answer is usually drawn already: the grid keeps it rather than draw it again.
  const gridEvents = useShownEvents(answered, eventsQuery.currentData === events ? range : null);

  const { syncAll, isSyncing } = useSyncAllAccounts();
  const moveEvent = useEventMove();
  const api = () => calendarRef.current?.getApi();

  // The stored view is the one shown: the select, the commands and a tool link all change the store.
  useEffect(() => {
    const calendar = api();
    if (calendar && calendar.view.type !== calendarViewMap[view]) calendar.changeView(calendarViewMap[view]);
  }, [view, gridMounted]);

  // A tool link's view and date, on every navigation that brings them.
  useEffect(() => {
    const wanted = readCalendarRouteState(location.state);
    if (!wanted) return;
    const calendar = api();
    if (wanted.view) {
      dispatch(calendarViewChanged(wanted.view));
      calendar?.changeView(calendarViewMap[wanted.view], wanted.date ?? undefined);
    } else if (wanted.date) calendar?.gotoDate(wanted.date);
  }, [location.key, location.state, dispatch, gridMounted]);

  const openNewEvent = useCallback(
    (start: Date) => {
      const state: EventFormState = { start: toApiTime(start) };
      void navigate(routePaths.EventForm, { state });
    },
    [navigate],
  );
  const newEvent = () => {
    if (isEmpty) return;
    const now = zoneNow();
    openNewEvent(nextFullHourOn(now, now));
  };
  const changeView = (mode: CalendarView) => dispatch(calendarViewChanged(mode));

  useAppCommand((id: AppCommand) => {
    if (id === "calendar.today") api()?.today();
    else if (id === "calendar.prev") api()?.prev();
    else if (id === "calendar.next") api()?.next();
    else if (id === "event.new") newEvent();
    else if (id.startsWith("calendar.view.")) changeView(id.slice("calendar.view.".length) as CalendarView);
  });

  return (
    <main className="flex min-h-0 min-w-0 flex-1 flex-col">
      <CalendarToolbar
        title={title}
        view={view}
        isLoading={eventsQuery.isFetching}
        isSyncing={isSyncing}
        isEmpty={isEmpty}
        onToday={() => api()?.today()}
        onPrevious={() => api()?.prev()}
        onNext={() => api()?.next()}
        onViewChange={changeView}
        onNewEvent={newEvent}
        onSync={syncAll}
      />
      {periodFailed && (
        <div className="px-3 pt-3">
          <LoadFailedCard error={eventsQuery.error} onRetry={() => void eventsQuery.refetch()} />
        </div>
      )}
      {isEmpty ? (
        <CalendarsEmptyState />
      ) : (
        <div className="min-h-0 flex-1 p-3">
          <CalendarGrid
            calendarRef={gridRef}
            initialView={calendarViewMap[view]}
            events={gridEvents}
            language={i18n.language}
            conflictMark={t("review.conflictMark")}
            onDatesSet={(dates, periodTitle) => {
              setTitle(periodTitle);
              const next = apiPeriod(dates);
              setRange((prev) => (prev?.start === next.start && prev.end === next.end ? prev : next));
            }}
            onEventClick={(event) =>
              void navigate(routeTo(routePaths.EventDetail, { id: event.id }), { state: { event } })
            }
            onEventContextMenu={(event, x, y) => setMenuTarget({ event, x, y })}
            onDateClick={(date, allDay) => openNewEvent(allDay ? nextFullHourOn(date, zoneNow()) : date)}
            onEventDrop={moveEvent}
            onNavLinkDay={(date) => {
              dispatch(calendarViewChanged("day"));
              api()?.changeView(calendarViewMap.day, date);
            }}
          />
        </div>
      )}
      <EventContextMenu
        key={menuTarget ? `${menuTarget.event.id}:${menuTarget.x}:${menuTarget.y}` : "closed"}
        target={menuTarget}
        onClose={() => setMenuTarget(null)}
      />
    </main>
  );
}
