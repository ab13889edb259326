import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { setTimeZoneOverride } from "@/core/time/zone";
import { makeEvent } from "@/test/calendarFixtures";
import { setSystemZone, setTestLanguage, t } from "@/test/calendarI18n";
import {
  defaultRemindersSummary,
  reminderLeadLabel,
  reminderRelativeLabel,
  remindersSummary,
} from "./labels";
import { reminderAnchor, type ReminderAnchor } from "./model";

beforeAll(() => setTestLanguage("en-US"));
afterEach(async () => {
  setTimeZoneOverride(null);
  await setTestLanguage("en-US");
});

// Intl writes a narrow no-break space before AM/PM; compare on plain blanks.
const plain = (text: string) => text.replace(/[\u202f\u00a0]/g, " ");

describe("default list labels", () => {
  it.each([
    ["en-US", 2880, "2 days"],
    ["en-US", 1440, "1 day"],
    ["en-US", 1500, "25 h"],
    ["en-US", 90, "1 h 30 min"],
    ["es-MX", 2880, "2 días"],
    ["es-MX", 45, "45 min"],
  ] as const)("%s reminderLeadLabel(%d)", async (language, minutes, label) => {
    await setTestLanguage(language);
    expect(reminderLeadLabel(minutes, t)).toBe(label);
  });

  it.each([
    ["en-US", [60, 10, 1440], "We'll alert you 1 day, 1 h and 10 min before"],
    ["en-US", [15], "We'll alert you 15 min before"],
    ["en-US", [], "No reminders"],
    ["es-MX", [10, 2880], "Te avisaremos 2 días y 10 min antes"],
  ] as const)("%s defaultRemindersSummary(%j)", async (language, list, text) => {
    await setTestLanguage(language);
    expect(defaultRemindersSummary(list, t)).toBe(text);
  });
});

describe.each(["America/Mexico_City", "Asia/Kolkata", "Pacific/Auckland"])("event lists in %s", (zone) => {
  const at = (anchor: ReminderAnchor, minutes: number) =>
    new Date(
      anchor.start.getTime() - (anchor.allDay ? anchor.start.getHours() * 60 : 0) * 60_000 - minutes * 60_000,
    );

  it.each([
    [false, 0, "when it starts"],
    [false, 90, "1 h 30 min before"],
    [false, 600, "that day"],
    [false, 1440, "1 day before"],
    [false, 3 * 1440, "3 days before"],
    [false, 7 * 1440, "1 week before"],
    [false, 14 * 1440, "2 weeks before"],
    [true, -540, "that day"],
    [true, 900, "1 day before"],
  ])("allDay %s, %d minutes: %s", (isAllDay, minutes, label) => {
    setSystemZone(zone);
    const anchor: ReminderAnchor = { allDay: isAllDay, start: new Date(2026, 1, 20, isAllDay ? 0 : 10) };
    const expected = label === "that day" && !isAllDay ? "10 h before" : label;
    expect(reminderRelativeLabel(anchor, at(anchor, minutes), t)).toBe(expected);
  });

  it("summarises a list as rows, a run of days as one daily row", () => {
    setSystemZone(zone);
    const anchor: ReminderAnchor = { allDay: false, start: new Date(2026, 1, 20, 10) };
    const daily = [3, 2, 1].map((k) => k * 1440 + 120);
    expect(plain(remindersSummary(anchor, [...daily, 30], t))).toBe(
      "Every day at 08:00, from Tue, Feb 17 to Thu, Feb 19 (3 reminders) · Fri, Feb 20 at 9:30 AM · 30 min before",
    );
  });
});

describe("with a display zone", () => {
  it("labels the event's own wall clock, not the computer's", async () => {
    setSystemZone("America/Mexico_City");
    setTimeZoneOverride("Europe/Madrid");
    // 23:30 UTC is 17:30 in Mexico City but 00:30 of the next day in Madrid
    const event = makeEvent({ starts_at: "2026-02-19T23:30:00Z" });
    const anchor = reminderAnchor(event);
    expect(plain(remindersSummary(anchor, [30], t))).toBe("Fri, Feb 20 at 12:00 AM · 30 min before");
    // the day before by the calendar, though only an hour earlier
    expect(plain(remindersSummary(anchor, [60], t))).toBe("Thu, Feb 19 at 11:30 PM · 1 day before");
    expect(plain(remindersSummary(anchor, [1440], t))).toBe("Thu, Feb 19 at 12:30 AM · 1 day before");
    await setTestLanguage("es-MX");
    expect(plain(remindersSummary(anchor, [1440], t))).toBe("Jue 19 de feb a las 12:30 a.m. · 1 día antes");
  });

  it("leaves all-day events on their own date", () => {
    setSystemZone("America/Los_Angeles");
    setTimeZoneOverride("Asia/Tokyo");
    const anchor = reminderAnchor(
      makeEvent({ all_day: true, starts_at: "2026-02-20", ends_at: "2026-02-21" }),
    );
    expect(plain(remindersSummary(anchor, [900, -540], t))).toBe(
      "Thu, Feb 19 at 9:00 AM · 1 day before · Fri, Feb 20 at 9:00 AM · that day",
    );
  });
});
