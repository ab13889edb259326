import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { makeEvent } from "@/test/calendarFixtures";
import { setSystemZone } from "@/test/calendarI18n";
import { setTimeZoneOverride, toZoneTime } from "@/core/time";
import { canDeclineFromReview, nextSevenDaysRange, orderedPair } from "./rules";

beforeAll(() => setSystemZone("America/Mexico_City"));
afterEach(() => setTimeZoneOverride(null));

describe("the review's window", () => {
  it.each([
    [
      "early in the day",
      null,
      "2026-03-10T07:00:00.000Z",
      "2026-03-10T06:00:00.000Z",
      "2026-03-17T06:00:00.000Z",
    ],
    [
      "late in the day",
      null,
      "2026-03-11T05:30:00.000Z",
      "2026-03-10T06:00:00.000Z",
      "2026-03-17T06:00:00.000Z",
    ],
    // the spring change lies inside the window: seven calendar days, not 7 × 24 hours
    [
      "over a clock change",
      "America/New_York",
      "2026-03-05T15:00:00.000Z",
      "2026-03-05T05:00:00.000Z",
      "2026-03-12T04:00:00.000Z",
    ],
    [
      "in another display zone",
      "Asia/Tokyo",
      "2026-03-10T20:00:00.000Z",
      "2026-03-10T15:00:00.000Z",
      "2026-03-17T15:00:00.000Z",
    ],
  ])("%s starts at that day's midnight of the display zone", (_name, zone, now, start, end) => {
    setTimeZoneOverride(zone);
    expect(nextSevenDaysRange(toZoneTime(now))).toEqual({ start, end });
  });
});

describe("what the review offers", () => {
  const account = (provider: "google" | "device" | "ics") => ({ ...makeEvent().account, provider });
  it.each([
    ["a guest", { is_organizer: false, account: account("google") }, true],
    ["an event without the organiser flag", { account: account("google") }, true],
    ["the organiser", { is_organizer: true, account: account("google") }, false],
    ["a guest of a phone event", { is_organizer: false, account: account("device") }, false],
    ["a guest of a subscribed event", { is_organizer: false, account: account("ics") }, false],
  ])("%s may decline: %s", (_name, fields, expected) => {
    expect(canDeclineFromReview(makeEvent(fields))).toBe(expected);
  });

  it.each([
    ["the first", 1, [1, 2]],
    ["the second", 2, [2, 1]],
    ["neither", 9, [1, 2]],
  ])("puts the copy to keep first when it is %s", (_name, keep, order) => {
    const pair = { events: [makeEvent({ id: 1 }), makeEvent({ id: 2 })] as const, keep_id: keep };
    expect(orderedPair({ ...pair, events: [...pair.events] }).map((e) => e.id)).toEqual(order);
  });
});
