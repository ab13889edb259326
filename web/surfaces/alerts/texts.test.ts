import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { setTimeZoneOverride } from "@/core/time/zone";
import { makeEvent } from "@/test/calendarFixtures";
import { setSystemZone, setTestLanguage, t } from "@/test/calendarI18n";
import { notificationAction } from "./notifications";
import { alertDayLabel, alertTexts, missedNoticeBody, wallpaperContentFor } from "./texts";

const at = (iso: string) => new Date(iso).getTime();
const now = at("2026-03-03T15:00:00Z"); // Tuesday 09:00 in Mexico City

beforeAll(async () => {
  setSystemZone("America/Mexico_City");
  await setTestLanguage("en-US");
});
afterEach(async () => {
  setTimeZoneOverride(null);
  await setTestLanguage("en-US");
});

describe("alertDayLabel", () => {
  it.each([
    ["today", { all_day: false, starts_at: "2026-03-03T23:00:00Z" }, "today"],
    [
      "after the zone's midnight: tomorrow",
      { all_day: false, starts_at: "2026-03-04T07:00:00Z" },
      "tomorrow",
    ],
    ["all-day on its own date", { all_day: true, starts_at: "2026-03-04" }, "tomorrow"],
    ["later: a short date", { all_day: true, starts_at: "2026-03-06" }, "on Fri, Mar 6"],
  ])("%s", (_, event, label) => expect(alertDayLabel(event, now, t)).toBe(label));

  it("follows the display zone", () => {
    setTimeZoneOverride("Asia/Tokyo"); // 00:00 Wednesday there
    expect(alertDayLabel({ all_day: false, starts_at: "2026-03-03T23:00:00Z" }, now, t)).toBe("today");
    expect(alertDayLabel({ all_day: false, starts_at: "2026-03-03T14:00:00Z" }, now, t)).toBe(
      "on Tue, Mar 3",
    );
  });
});

describe("alertTexts", () => {
  const meeting = makeEvent({ title: "Review", starts_at: "2026-03-03T15:15:00Z" });
  it.each([
    ["soon", meeting, 15, "Starts in 15 min, at 9:15 AM", "Review starts in 15 minutes."],
    ["one minute", meeting, 1, "Starts in 1 min, at 9:15 AM", "Review starts in 1 minute."],
    [
      "with a meeting address",
      { ...meeting, meeting_url: "https://meet.example.com/x" },
      90,
      "Starts in 1 h 30 min, at 9:15 AM. Click Join to get in.",
      "Review starts in 90 minutes.",
    ],
    [
      "a day or more ahead names the day",
      { ...meeting, starts_at: "2026-03-04T15:15:00Z" },
      1440,
      "Tomorrow at 9:15 AM",
      "Review, tomorrow at 9:15 AM.",
    ],
    [
      "all-day today",
      { ...meeting, all_day: true, starts_at: "2026-03-03", ends_at: "2026-03-04" },
      -540,
      "Today, all day",
      "Review, today, all day.",
    ],
  ])("%s", (_, event, minutes, body, spoken) => {
    expect(alertTexts(event, minutes, now, t)).toEqual({ body, spoken });
  });

  it("in Spanish", async () => {
    await setTestLanguage("es-MX");
    expect(alertTexts(meeting, 2, now, t)).toEqual({
      body: "Empieza en 2 min, a las 9:15 a.m.",
      spoken: "Review empieza en 2 minutos.",
    });
  });

  it("missed notices: started, coming, all-day", () => {
    expect(missedNoticeBody(meeting, true, now, t)).toBe(
      "It started at 9:15 AM while your computer was asleep.",
    );
    expect(missedNoticeBody(meeting, false, now, t)).toMatch(
      /^It is at 9:15 AM\. We couldn't remind you earlier/,
    );
    expect(missedNoticeBody({ ...meeting, all_day: true, starts_at: "2026-03-03" }, true, now, t)).toBe(
      "Today, all day",
    );
  });
});

it.each([
  ["join", "https://meet.example.com/a", { kind: "join", url: "https://meet.example.com/a" }],
  ["join", "HTTP://meet.example.com/a", { kind: "join", url: "HTTP://meet.example.com/a" }],
  ["join", "javascript:alert(1)", { kind: "open" }],
  ["join", "file:///etc/passwd", { kind: "open" }],
  ["join", undefined, { kind: "open" }],
  ["default", "https://meet.example.com/a", { kind: "open" }],
])("notificationAction(%j, %j)", (action, url, expected) => {
  expect(notificationAction(action, url)).toEqual(expected);
});

it("notificationAction: a click on an event's notification opens the event, a button does not", () => {
  const event = makeEvent({ id: 9 });
  expect(notificationAction("default", null, event)).toEqual({ kind: "event", event });
  expect(notificationAction("join", "https://meet.example.com/a", event)).toEqual({
    kind: "join",
    url: "https://meet.example.com/a",
  });
  expect(notificationAction("snooze", null, event)).toEqual({ kind: "open" });
});

describe("wallpaperContentFor", () => {
  it.each([
    [null, { label: "Next", title: "Nothing coming up", when: null }],
    [
      makeEvent({ title: "Review", starts_at: "2026-03-03T15:15:00Z", ends_at: "2026-03-03T16:00:00Z" }),
      { label: "Next", title: "Review", when: "Today · 9:15 AM – 10:00 AM" },
    ],
    [
      makeEvent({ title: "Trip", starts_at: "2026-03-05T15:15:00Z", ends_at: "2026-03-05T16:00:00Z" }),
      { label: "Next", title: "Trip", when: "Thu, Mar 5 · 9:15 AM – 10:00 AM" },
    ],
    [
      makeEvent({ title: "Holiday", all_day: true, starts_at: "2026-03-03", ends_at: "2026-03-04" }),
      { label: "Next", title: "Holiday", when: "Today · All day" },
    ],
  ])("%#", (event, content) => expect(wallpaperContentFor(event, now, t)).toEqual(content));
});
