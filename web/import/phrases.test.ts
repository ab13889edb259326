import { describe, expect, it } from "vitest";
import { clockText, dayText, fixPhraseZone, phraseNow, showWhen } from "@/test/phraseClock";
import { draftToFormState, parseWhen, resolveDate, textToDraft, type EventDraft } from "./index";

fixPhraseZone();

describe("parseWhen", () => {
  it.each([
    ["Reunión mañana a las 5", "2025-03-11 17:00"],
    ["por la mañana", "none"],
    ["meeting tomorrow 3-5pm", "2025-03-11 15:00-17:00"],
    ["11-1pm", "2025-03-11 11:00-13:00"],
    ["de 9:00 a 11:00", "2025-03-11 09:00-11:00"],
    ["de 9 a 11", "none"],
    ["9 to 5", "none"],
    ["2025-03-10 10:00-11:00", "2025-03-10 10:00"],
    ["3/4 5pm", "2025-04-03 17:00"],
    ["12/25", "2025-12-25 all day"],
    ["13/14", "none"],
    ["3-4", "none"],
    ["5 de marzo", "2026-03-05 all day"],
    ["5 de marzo de 2024", "2024-03-05 all day"],
    ["29 feb", "none"],
    ["lunes", "2025-03-10 all day"],
    ["next monday", "2025-03-17 all day"],
    ["proximo lunes", "2025-03-17 all day"],
    ["tonight at 7", "2025-03-10 07:00"],
    ["hoy a las 8 de la noche", "2025-03-10 20:00"],
    ["6:00", "2025-03-10 18:00"],
    ["06:00", "2025-03-11 06:00"],
    ["10pm-1am", "2025-03-10 22:00"],
    ["24:00", "none"],
    ["13pm", "2025-03-10 13:00"],
    // the other ways of writing a date
    ["next Friday 3-5pm", "2025-03-14 15:00-17:00"],
    ["Próximo LUNES", "2025-03-17 all day"],
    ["12 de marzo de 2026", "2026-03-12 all day"],
    ["March 5th", "2026-03-05 all day"],
    ["March 5th, 2026", "2026-03-05 all day"],
    ["5 mar. 2026", "2026-03-05 all day"],
    ["5 de marzo del 2026", "2026-03-05 all day"],
    ["5 march, 2026", "2026-03-05 all day"],
    ["sept 12", "2025-09-12 all day"],
    ["10 de mayo", "2025-05-10 all day"],
    ["5/3/25", "2025-03-05 all day"],
    ["12/25/2026", "2026-12-25 all day"],
    ["10-03-2026", "2026-03-10 all day"],
    ["30 feb", "none"],
    ["pasado mañana", "2025-03-12 all day"],
    ["the day after tomorrow", "2025-03-12 all day"],
    ["esta tarde", "2025-03-10 all day"],
    ["viernes", "2025-03-14 all day"],
    // suffixes and day periods
    ["9 a.m.", "2025-03-11 09:00"],
    ["7 p. m.", "2025-03-10 19:00"],
    ["12 am", "2025-03-11 00:00"],
    ["at 9pm", "2025-03-10 21:00"],
    ["a las 5 h", "2025-03-11 05:00"],
    ["a las 8 de la mañana", "2025-03-11 08:00"],
    ["at 4 in the afternoon", "2025-03-10 16:00"],
    ["1:00-3:00", "2025-03-10 13:00-15:00"],
    ["9–10 pm", "2025-03-10 21:00-22:00"],
    ["3 hasta las 5 de la tarde", "2025-03-10 15:00-17:00"],
    // words and numbers are never read out of longer words and numbers
    ["chat 5", "none"],
    ["Pat 3", "none"],
    ["12345", "none"],
    ["12345pm", "none"],
    ["5 amigos", "none"],
    ["9 hasta 11", "none"],
    ["25:00 pm", "none"],
    ["Omar 5", "none"],
    ["martes", "2025-03-11 all day"],
    ["hola mañana", "2025-03-11 all day"],
    ["todayish", "none"],
  ])("%j is %s", (text, expected) => {
    expect(showWhen(parseWhen(text, phraseNow()))).toBe(expected);
  });

  it("gives no date for 29 February once this year's has passed, and this year's before", () => {
    expect(resolveDate(1, 29, new Date(2024, 2, 10, 12))).toBeNull();
    expect(resolveDate(1, 29, new Date(2024, 0, 10, 12))).toEqual(new Date(2024, 1, 29));
    expect(resolveDate(1, 29, phraseNow(), 2028)).toEqual(new Date(2028, 1, 29));
  });
});

describe("textToDraft", () => {
  const draft = (text: string) => {
    const { title, location, meetingUrl, ...when } = textToDraft(text, phraseNow());
    return { title, location, meetingUrl, when: showWhen(when) };
  };

  it.each([
    ["Lunch Friday\nat 1:30", { title: "Lunch Friday", location: null, when: "2025-03-14 13:30" }],
    [
      "Hola equipo\r\n  Asunto:  RE: Comida  \r\nLugar: Café Sol\r\nmañana a las 2",
      { title: "Comida", location: "Café Sol", when: "2025-03-11 14:00" },
    ],
    [
      "https://zoom.us/j/77\n\nPlanning\nWhere: Room 4",
      { title: "Planning", location: "Room 4", when: "none" },
    ],
    // the title's own time wins over the body's
    ["Standup 9:30 tomorrow\nends at 10", { title: "Standup 9:30 tomorrow", when: "2025-03-11 09:30" }],
    ["Ubicación: Sala 2\nUBICACION: Sala 3", { title: "Ubicación: Sala 2", location: "Sala 2" }],
    ["", { title: "", location: null, meetingUrl: null, when: "none" }],
  ])("%j", (text, expected) => {
    expect(draft(text)).toMatchObject(expected);
  });

  it("takes the meeting address from anywhere in the text", () => {
    expect(draft("Sync\nJoin: https://meet.google.com/abc-defg-hij").meetingUrl).toBe(
      "https://meet.google.com/abc-defg-hij",
    );
  });
});

describe("draftToFormState", () => {
  const url = "https://zoom.us/j/1";
  const base: EventDraft = {
    allDay: false,
    start: null,
    end: null,
    location: null,
    meetingUrl: null,
    title: "",
  };
  const iso = (date: Date) => `iso:${dayText(date)} ${clockText(date)}`;

  it.each<[string, Partial<EventDraft>, object]>([
    [
      "place and address",
      { location: "Room 4", meetingUrl: url },
      { allDay: false, location: `Room 4 · ${url}`, withMeeting: false },
    ],
    [
      "the address as the place",
      { location: url, meetingUrl: url },
      { allDay: false, location: url, withMeeting: false },
    ],
    ["address alone", { meetingUrl: url }, { allDay: false, location: url, withMeeting: false }],
    [
      "a timed proposal",
      { title: "Plan", start: new Date(2025, 2, 11, 9), end: new Date(2025, 2, 11, 10) },
      { allDay: false, title: "Plan", start: "iso:2025-03-11 09:00", end: "iso:2025-03-11 10:00" },
    ],
    [
      "an all-day date has no end",
      { allDay: true, start: new Date(2025, 2, 11), end: new Date(2025, 2, 12) },
      { allDay: true, start: "iso:2025-03-11 00:00" },
    ],
    ["nothing found", {}, { allDay: false }],
  ])("%s", (_name, fields, expected) => {
    expect(draftToFormState({ ...base, ...fields }, iso)).toStrictEqual(expected);
  });
});
