import { Calendar, type EventInput, type FormatterInput, type LocaleInput } from "@fullcalendar/core";
import enGbLocale from "@fullcalendar/core/locales/en-gb";
import esLocale from "@fullcalendar/core/locales/es";
import dayGridPlugin from "@fullcalendar/daygrid";
import listPlugin from "@fullcalendar/list";
import timeGridPlugin from "@fullcalendar/timegrid";
import { afterEach, describe, expect, it } from "vitest";
import { eventTimeText } from "./eventTimeText";

// The options the page gave the library before it had a function of its own: the texts to keep.
const libraryForm: FormatterInput = {
  hour: "numeric",
  minute: "2-digit",
  omitZeroMinute: false,
  meridiem: false,
};

// Times that differ in each way the library's range text cares about, and a day that starts and ends.
const events: EventInput[] = [
  { title: "on the hour", start: "2024-03-12T08:00:00", end: "2024-03-12T09:00:00" },
  { title: "half past", start: "2024-03-12T09:30:00", end: "2024-03-12T13:45:00" },
  { title: "at midnight", start: "2024-03-13T00:00:00", end: "2024-03-13T00:05:00" },
  { title: "no length", start: "2024-03-13T10:15:00", end: "2024-03-13T10:15:00" },
  { title: "no end", start: "2024-03-13T22:00:00" },
  { title: "a day on", start: "2024-03-14T09:00:00", end: "2024-03-15T09:00:00" },
  { title: "over two days", start: "2024-03-14T23:30:00", end: "2024-03-16T01:15:00" },
  { title: "all day", start: "2024-03-14", allDay: true },
];

const hosts: HTMLElement[] = [];
afterEach(() => hosts.splice(0).forEach((el) => el.remove()));

function drawnTimes(view: string, locale: LocaleInput, eventTimeFormat: FormatterInput): string[] {
  const el = document.createElement("div");
  document.body.append(el);
  hosts.push(el);
  const calendar = new Calendar(el, {
    plugins: [dayGridPlugin, listPlugin, timeGridPlugin],
    initialView: view,
    initialDate: "2024-03-12",
    timeZone: "local",
    locale,
    eventTimeFormat,
    events,
  });
  calendar.render();
  const times = [...el.querySelectorAll(".fc-event-time, .fc-list-event-time")].map((t) => t.textContent);
  calendar.destroy();
  return times;
}

describe("event time text", () => {
  it.each(
    ["timeGridWeek", "dayGridMonth", "listWeek"].flatMap((view) => [
      [view, "en-gb"],
      [view, "es"],
    ]),
  )("is the library's own text (%s, %s)", (view, code) => {
    const locale = code === "es" ? esLocale : enGbLocale;
    const expected = drawnTimes(view, locale, libraryForm);
    expect(expected.length).toBeGreaterThan(5);
    expect(drawnTimes(view, locale, eventTimeText)).toEqual(expected);
  });

  it.each([["en-gb"], ["es"]])("writes minutes always, in the 24-hour form (%s)", (code) => {
    const at = (h: number, m: number) => ({ marker: new Date(Date.UTC(2024, 2, 12, h, m)) });
    const arg = { start: at(8, 0), end: at(13, 30), localeCodes: [code], defaultSeparator: " - " };
    expect(eventTimeText(arg)).toBe("8:00 - 13:30");
  });
});
