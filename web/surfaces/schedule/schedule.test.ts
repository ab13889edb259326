import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { setTimeZoneOverride } from "@/core/time/zone";
import { makeEvent } from "@/test/calendarFixtures";
import { setSystemZone, setTestLanguage, t } from "@/test/calendarI18n";
import { countdownText, meetingUrlOf, nextEvent, trayBadgeFor, truncateTitle, urgencyFor } from "./schedule";
import { buildTrayUpdate } from "./trayPayload";

const minute = 60_000;
const at = (iso: string) => new Date(iso).getTime();

beforeAll(async () => {
  setSystemZone("America/Mexico_City");
  await setTestLanguage("en-US");
});
afterEach(() => setTimeZoneOverride(null));

describe("nextEvent", () => {
  const a = makeEvent({ id: 5, starts_at: "2026-03-03T16:00:00Z", ends_at: "2026-03-03T17:00:00Z" });
  const b = makeEvent({ id: 1, all_day: true, starts_at: "2026-03-03", ends_at: "2026-03-04" });
  const c = makeEvent({ id: 3, starts_at: "2026-03-03T16:00:00Z", ends_at: "2026-03-03T16:30:00Z" });
  const broken = makeEvent({ id: 0, starts_at: "soon", ends_at: "later" });

  it.each([
    ["two at the same start: the smaller id; all-day and unreadable never", "2026-03-03T15:58:00Z", 3],
    ["started 4 minutes ago and not over: still next", "2026-03-03T16:04:00Z", 3],
    ["5 minutes after its start: no longer next", "2026-03-03T16:05:00Z", null],
    ["over", "2026-03-03T17:00:00Z", null],
  ])("%s", (_, now, id) => {
    expect(nextEvent([a, b, broken, c], at(now))?.id ?? null).toBe(id);
  });
});

describe("countdownText", () => {
  it.each([
    [0, "now"],
    [-1, "now"],
    [1, "1m"],
    [59 * minute, "59m"],
    [60 * minute, "1h"],
    [61 * minute, "1h 01m"],
    [65 * minute, "1h 05m"],
    [24 * 60 * minute - 1, "24h"],
    [24 * 60 * minute, "24h"],
    [24 * 60 * minute + 1, null],
  ])("%d ms ahead: %s", (d, text) => {
    expect(countdownText(1_000_000_000_000 + d, 1_000_000_000_000)).toBe(text);
  });
});

it.each([
  [5, "urgent"],
  [6, "soon"],
  [15, "soon"],
  [16, "normal"],
])("urgencyFor(%d) is %s", (m, urgency) => expect(urgencyFor(m)).toBe(urgency));

describe("truncateTitle", () => {
  it.each([
    ["a 25-letter title: 19 letters and the ellipsis", "abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrs…"],
    ["a 20-letter title is unchanged", "abcdefghijklmnopqrst", "abcdefghijklmnopqrst"],
    [
      "white space collapsed, trailing space before the ellipsis dropped",
      "  Weekly   sync of the whole team ",
      "Weekly sync of the…",
    ],
    ["a character outside the BMP counts once", "😀bcdefghijklmnopqrst", "😀bcdefghijklmnopqrst"],
    [
      "and is never split",
      "😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀",
      "😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀…",
    ],
  ])("%s", (_, text, shown) => {
    expect(truncateTitle(text)).toBe(shown);
    expect(Array.from(truncateTitle(text)).length).toBeLessThanOrEqual(20);
  });
});

describe("trayBadgeFor", () => {
  // 18:00 in Mexico City; midnight there is 06:00 UTC.
  const now = at("2026-03-03T00:00:00Z");
  it.each([
    [5, { text: "5", urgency: "urgent" }],
    [6, { text: "6", urgency: "soon" }],
    [15, { text: "15", urgency: "soon" }],
    [16, { text: "16", urgency: "normal" }],
    [60, { text: "1h", urgency: "normal" }],
    [119, { text: "1h", urgency: "normal" }],
    [0, { text: "now", urgency: "urgent" }],
  ])("%d minutes left", (m, badge) => {
    expect(trayBadgeFor(now + m * minute, now, "now")).toEqual(badge);
  });

  it("an event after the computer's midnight has no badge, whatever the display zone says", () => {
    const late = at("2026-03-03T05:15:00Z"); // 23:15 today on the computer's clock
    const nowLate = at("2026-03-03T05:00:00Z");
    expect(trayBadgeFor(at("2026-03-03T06:30:00Z"), at("2026-03-03T05:45:00Z"), "now")).toBeNull();
    // Tokyo's midnight passed long ago; the computer's has not.
    setTimeZoneOverride("Asia/Tokyo");
    expect(trayBadgeFor(late, nowLate, "now")).toEqual({ text: "15", urgency: "soon" });
    expect(trayBadgeFor(at("2026-03-03T06:30:00Z"), at("2026-03-03T05:45:00Z"), "now")).toBeNull();
  });
});

it.each([
  ["https://meet.example.com/abc", "https://meet.example.com/abc"],
  ["HTTPS://MEET.EXAMPLE.COM/abc", "HTTPS://MEET.EXAMPLE.COM/abc"],
  ["http://10.0.0.1/room", "http://10.0.0.1/room"],
  ["ftp://files.example.com", null],
  ["javascript:alert(1)", null],
  ["meet.example.com/abc", null],
  ["", null],
  [null, null],
])("meetingUrlOf(%j) is %j", (url, joined) => {
  expect(meetingUrlOf({ meeting_url: url })).toBe(joined);
});

describe("buildTrayUpdate", () => {
  const now = at("2026-03-03T15:48:00Z");
  const standup = makeEvent({
    title: "Standup <team> & friends of the project",
    starts_at: "2026-03-03T16:00:00Z",
    meeting_url: "https://meet.example.com/s",
  });

  it("with an event: countdown in the title, tooltip and badge; the join item", () => {
    expect(buildTrayUpdate(standup, now, true, t)).toEqual({
      agendaLabel: "Today's agenda",
      openLabel: "Open Tembrio",
      quitLabel: "Quit",
      badge: { text: "12", urgency: "soon" },
      joinUrl: "https://meet.example.com/s",
      nextEnabled: true,
      nextLabel: "Join: Standup <team> & friends of the project · 10:00 AM",
      title: "Standup <team> & fr… · 12m",
      tooltip: "Standup <team> & friends of the project in 12m",
    });
  });

  it("started: now words; countdown off: no title and no badge but the same tooltip and item", () => {
    const started = buildTrayUpdate({ ...standup, meeting_url: null }, at("2026-03-03T16:01:00Z"), true, t);
    expect(started).toMatchObject({
      badge: { text: "now", urgency: "urgent" },
      title: "Standup <team> & fr… · now",
      tooltip: "Standup <team> & friends of the project starts now",
      nextLabel: "Standup <team> & friends of the project · 10:00 AM",
      joinUrl: null,
    });
    expect(buildTrayUpdate(standup, now, false, t)).toMatchObject({
      badge: null,
      title: null,
      tooltip: "Standup <team> & friends of the project in 12m",
      nextEnabled: true,
    });
  });

  it("more than a day away: the program's name as tooltip; no event: the empty payload", () => {
    const far = buildTrayUpdate(standup, at("2026-03-01T15:00:00Z"), true, t);
    expect(far).toMatchObject({ tooltip: "Tembrio", title: null, badge: null, nextEnabled: true });
    expect(buildTrayUpdate(null, now, true, t)).toEqual({
      agendaLabel: "Today's agenda",
      openLabel: "Open Tembrio",
      quitLabel: "Quit",
      badge: null,
      joinUrl: null,
      nextEnabled: false,
      nextLabel: "No upcoming events",
      title: null,
      tooltip: "Tembrio",
    });
  });

  it("Spanish labels, and the badge's own now word", async () => {
    await setTestLanguage("es-MX");
    try {
      const payload = buildTrayUpdate(standup, at("2026-03-03T16:00:00Z"), true, t);
      expect(payload).toMatchObject({
        agendaLabel: "Agenda de hoy",
        quitLabel: "Salir",
        badge: { text: "ya" },
      });
      expect(payload.title).toMatch(/ · ahora$/);
    } finally {
      await setTestLanguage("en-US");
    }
  });
});
