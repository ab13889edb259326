import type {
  DatesSetArg,
  EventApi,
  EventClickArg,
  EventDropArg,
  EventMountArg,
  LocaleInput,
} from "@fullcalendar/core";
import enGbLocale from "@fullcalendar/core/locales/en-gb";
import esLocale from "@fullcalendar/core/locales/es";
import dayGridPlugin from "@fullcalendar/daygrid";
import interactionPlugin, { type DateClickArg } from "@fullcalendar/interaction";
import listPlugin from "@fullcalendar/list";
import multiMonthPlugin from "@fullcalendar/multimonth";
import FullCalendar from "@fullcalendar/react";
import timeGridPlugin from "@fullcalendar/timegrid";
import { memo, useCallback, useEffect, useMemo, useRef, useState, type Ref } from "react";
import { createPortal } from "react-dom";
import { zoneNow } from "@/core/time";
import {
  calendarViewMap,
  conflictClass,
  type CalendarGridEvent,
  type GridView,
} from "@/calendar/grid/gridEvents";
import { eventTimeText } from "@/calendar/grid/eventTimeText";
import { localDateText } from "@/calendar/model/allDay";
import type { CalendarEvent } from "@/calendar/model/records";
import { scrollAgendaToDay } from "./agendaScroll";
import gridStyles from "./calendarGrid.css?inline";

const plugins = [dayGridPlugin, timeGridPlugin, listPlugin, multiMonthPlugin, interactionPlugin];
const slotLabelFormat = { hour: "numeric", minute: "2-digit" } as const;

/** Pixels of the shortest event box: one line of the grid's small text. */
const shortEventHeight = 18;

export function gridLocale(language: string): LocaleInput {
  return language.startsWith("es") ? esLocale : enGbLocale;
}

export interface GridHandlers {
  onDatesSet(range: { start: Date; end: Date }, title: string): void;
  onEventClick(event: CalendarEvent): void;
  onEventContextMenu(event: CalendarEvent, x: number, y: number): void;
  /** A click on an empty time (`allDay` false) or on a day cell or the all-day row. */
  onDateClick(date: Date, allDay: boolean): void;
  onEventDrop(drop: EventDropArg): void;
  onNavLinkDay(date: Date): void;
}

export interface CalendarGridProps extends GridHandlers {
  calendarRef: Ref<FullCalendar>;
  initialView: GridView;
  events: CalendarGridEvent[];
  language: string;
  /** The tooltip of an overlapping event. */
  conflictMark: string;
}

/**
 * The box the grid draws in, inside a shadow root of the host's own with only the grid's style sheets (the
 * library's, which it adds there itself, and ours). In the document, each of a crowded month's thousands of
 * elements was matched against the whole kit's style sheet, whose many selectors can never match a grid
 * element: about half of the month's style work. The box is also kept in a ref for frame callbacks.
 */
function useShadowBox() {
  const [box, setBox] = useState<HTMLDivElement | null>(null);
  const boxRef = useRef<HTMLDivElement | null>(null);
  const hostRef = useCallback((host: HTMLDivElement | null) => {
    if (!host) return undefined;
    const root = host.shadowRoot ?? host.attachShadow({ mode: "open" });
    const styles = document.createElement("style");
    styles.textContent = gridStyles;
    const inner = document.createElement("div");
    inner.className = "calendar-grid";
    root.append(styles, inner);
    boxRef.current = inner;
    setBox(inner);
    return () => {
      styles.remove();
      inner.remove();
      boxRef.current = null;
      setBox(null);
    };
  }, []);
  return { hostRef, box, boxRef };
}

/** The event each mounted element draws; an element the library drops leaves with its entry. */
const mountedEvents = new WeakMap<Element, EventApi>();

/** The overlap tooltip on a marked event's element, none on another; unchanged ones are left alone. */
function markConflict(el: HTMLElement, mark: string): void {
  if (el.classList.contains(conflictClass)) {
    if (el.title !== mark) el.title = mark;
  } else if (el.hasAttribute("title")) el.removeAttribute("title");
}

/** The mounted event element at or above `target`, inside `box`. */
function mountedEventAt(target: EventTarget | null, box: Element): HTMLElement | null {
  for (let node = target instanceof Element ? target : null; node && node !== box; node = node.parentElement)
    if (node instanceof HTMLElement && mountedEvents.has(node)) return node;
  return null;
}

/**
 * The grid itself. The library re-reads every option on each render, so the grid renders only when its
 * data changes (events, language, texts): handlers are read through a ref, and the view is the library's
 * own after the first one (the page switches it through the grid's API).
 */
export const CalendarGrid = memo(function CalendarGrid({
  calendarRef,
  initialView,
  events,
  language,
  conflictMark,
  ...handlers
}: CalendarGridProps) {
  const [firstView] = useState(initialView);
  const byId = useMemo(() => new Map(events.map((e) => [e.id, e.extendedProps.event])), [events]);
  const latest = useRef({ handlers, conflictMark, byId });
  useEffect(() => {
    latest.current = { handlers, conflictMark, byId };
  });

  const { hostRef, box, boxRef } = useShadowBox();

  // The agenda opens at today: tried when it is shown and again when its events are drawn.
  const agendaPending = useRef(false);
  const openAgendaAtToday = useRef(() => {
    requestAnimationFrame(() => {
      if (agendaPending.current && boxRef.current)
        agendaPending.current = !scrollAgendaToDay(boxRef.current, localDateText(zoneNow()));
    });
  });
  useEffect(() => openAgendaAtToday.current(), [events]);

  const callbacks = useMemo(() => {
    const eventOf = (arg: { event: { extendedProps: Record<string, unknown> } }) =>
      arg.event.extendedProps.event as CalendarEvent;
    return {
      datesSet: (arg: DatesSetArg) => {
        agendaPending.current = arg.view.type.startsWith("list");
        openAgendaAtToday.current();
        latest.current.handlers.onDatesSet({ start: arg.start, end: arg.end }, arg.view.title);
      },
      eventClick: (arg: EventClickArg) => {
        arg.jsEvent.preventDefault();
        latest.current.handlers.onEventClick(eventOf(arg));
      },
      dateClick: (arg: DateClickArg) => latest.current.handlers.onDateClick(arg.date, arg.allDay),
      eventDrop: (arg: EventDropArg) => latest.current.handlers.onEventDrop(arg),
      // A drop on the all-day row would turn a timed event into an all-day one; a move never does that.
      eventAllow: (span: { allDay: boolean }) => !span.allDay,
      navLinkDayClick: (date: Date) => latest.current.handlers.onNavLinkDay(date),
      // The library has no right-click callback: the grid's box listens for every event (see below).
      eventDidMount: (arg: EventMountArg) => {
        mountedEvents.set(arg.el, arg.event);
        markConflict(arg.el, latest.current.conflictMark);
      },
      // A crowded day keeps to its cell; its "+n more" link opens that day, as the day's own link does.
      moreLinkClick: ({ date }: { date: Date }) => {
        latest.current.handlers.onNavLinkDay(date);
        return calendarViewMap.day;
      },
      // The library's "+n more" link is an anchor without an address: say it is a button.
      moreLinkDidMount: ({ el }: { el: HTMLElement }) => el.setAttribute("role", "button"),
      // A day cell named after its date would hide its events from its accessible name; the day's link
      // inside it still reads the full date.
      dayCellDidMount: ({ el }: { el: HTMLElement }) => el.removeAttribute("aria-labelledby"),
    };
  }, []);

  // One listener of each kind on the box serves every event, rather than two on each of thousands.
  useEffect(() => {
    const el = box;
    if (!el) return;
    const contextmenu = (e: MouseEvent) => {
      const target = mountedEventAt(e.target, el);
      const event = target && mountedEvents.get(target);
      if (!event) return;
      e.preventDefault();
      // The element may outlive a refetch: the menu shows the event as it is now.
      const current = latest.current.byId.get(event.id) ?? (event.extendedProps.event as CalendarEvent);
      latest.current.handlers.onEventContextMenu(current, e.clientX, e.clientY);
    };
    // The class follows the data while the element stays, so the tooltip is refreshed on hover.
    const over = (e: MouseEvent) => {
      const target = mountedEventAt(e.target, el);
      if (target) markConflict(target, latest.current.conflictMark);
    };
    el.addEventListener("contextmenu", contextmenu);
    el.addEventListener("mouseover", over);
    return () => {
      el.removeEventListener("contextmenu", contextmenu);
      el.removeEventListener("mouseover", over);
    };
  }, [box]);

  const locale = useMemo(() => gridLocale(language), [language]);

  return (
    // Marked so that whoever must read the grid's elements knows whose shadow root holds them.
    <div ref={hostRef} className="h-full" data-calendar-grid="">
      {box &&
        createPortal(
          <FullCalendar
            ref={calendarRef}
            plugins={plugins}
            initialView={firstView}
            headerToolbar={false}
            height="100%"
            locale={locale}
            firstDay={0}
            editable
            snapDuration="00:15:00"
            scrollTime="08:00:00"
            slotLabelFormat={slotLabelFormat}
            // Every event time in the slot labels' form, minutes always written: the library's default drops
            // ":00" (and an hour alone comes padded in the "en-gb" locale), so one grid read "9:30", "13" and "08".
            eventTimeFormat={eventTimeText}
            dayMaxEvents
            slotEventOverlap={false}
            eventMinHeight={shortEventHeight}
            navLinks
            nowIndicator
            now={zoneNow}
            events={events}
            {...callbacks}
          />,
          box,
        )}
    </div>
  );
}, sameGridData);

function sameGridData(before: CalendarGridProps, after: CalendarGridProps): boolean {
  return (
    before.events === after.events &&
    before.language === after.language &&
    before.conflictMark === after.conflictMark &&
    before.calendarRef === after.calendarRef
  );
}
