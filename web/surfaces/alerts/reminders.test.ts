import { beforeAll, describe, expect, it } from "vitest";
import { makeEvent } from "@/test/calendarFixtures";
import { setSystemZone } from "@/test/calendarI18n";
import { dueReminders, dueTravelAlerts, missedReminders, reminderKey } from "./reminders";

const at = (iso: string) => new Date(iso).getTime();
const second = 1000;

beforeAll(() => setSystemZone("UTC"));

/** Rings the due alerts at each tick as the engine does, and reports when each key rang. */
function ring(events: ReturnType<typeof makeEvent>[], defaults: number[], ticks: number[]) {
  const fired = new Set<string>();
  const rung: [string, number, number][] = [];
  for (const now of ticks) {
    for (const alert of dueReminders(events, defaults, now, fired)) {
      fired.add(alert.key);
      rung.push([alert.key, (now - ticks[0]!) / second, alert.minutesLeft]);
    }
  }
  return rung;
}

function ticksFrom(start: number, count: number, every = 15 * second) {
  return Array.from({ length: count }, (_, i) => start + i * every);
}

describe("dueReminders", () => {
  const meeting = makeEvent({
    id: 4,
    starts_at: "2026-03-03T10:15:00.000Z",
    ends_at: "2026-03-03T11:00:00.000Z",
  });

  it("a reminder at 10:00 rings once, on the first tick at or after it, with the minutes left", () => {
    const ticks = ticksFrom(at("2026-03-03T09:59:50Z"), 9);
    expect(ring([meeting], [15], ticks)).toEqual([["4:2026-03-03T10:15:00.000Z:15", 15, 15]]);
  });

  it.each([
    ["2 and 1 minutes", [2, 1], ["10:13", "10:14"]],
    ["11 and 10 minutes", [11, 10], ["10:04", "10:05"]],
    ["10, 9 and 8 minutes", [10, 9, 8], ["10:05", "10:06", "10:07"]],
  ])("closely spaced leads of %s each ring at their own instant", (_, leads, times) => {
    const ticks = ticksFrom(at("2026-03-03T10:00:00Z"), 15 * 4);
    const rung = ring([meeting], leads, ticks).map(([key, s]) => [key.split(":").pop(), s]);
    const expected = leads.map((lead, i) => [
      String(lead),
      (at(`2026-03-03T${times[i]}:00Z`) - ticks[0]!) / second,
    ]);
    expect(rung).toEqual(expected);
  });

  it("when several leads are due at one tick, only the latest rings, and the earlier ones never ring late", () => {
    const ticks = [at("2026-03-03T10:05:30Z"), ...ticksFrom(at("2026-03-03T10:05:45Z"), 20)];
    expect(ring([meeting], [11, 10], ticks).map(([key]) => key)).toEqual(["4:2026-03-03T10:15:00.000Z:10"]);
  });

  it.each([
    ["a lead of 0 is never due: at its instant the event has started", [0], "2026-03-03T10:15:00Z", []],
    ["30 s before the start, a 1-minute lead leaves 1 minute", [1], "2026-03-03T10:14:30Z", [1]],
    ["a due window of 2 minutes, end included", [15], "2026-03-03T10:02:00Z", []],
    ["just inside it", [15], "2026-03-03T10:01:59Z", [14]],
  ])("%s", (_, leads, now, minutesLeft) => {
    expect(dueReminders([meeting], leads, at(now), new Set()).map((a) => a.minutesLeft)).toEqual(minutesLeft);
  });

  it("the event's own list wins over the defaults; all-day events take none by default", () => {
    const own = makeEvent({ ...meeting, reminder_minutes: [5] });
    const allDay = makeEvent({ id: 9, all_day: true, starts_at: "2026-03-04", ends_at: "2026-03-05" });
    const now = at("2026-03-03T10:10:00Z");
    expect(dueReminders([own, allDay], [5, 15], now, new Set()).map((a) => a.key)).toEqual([
      "4:2026-03-03T10:15:00.000Z:5",
    ]);
  });

  it("an all-day reminder at 09:00 of its own day is due while the day lasts", () => {
    const holiday = makeEvent({
      id: 9,
      all_day: true,
      starts_at: "2026-03-03",
      ends_at: "2026-03-04",
      reminder_minutes: [-540],
    });
    expect(dueReminders([holiday], [], at("2026-03-03T09:00:30Z"), new Set()).map((a) => a.key)).toEqual([
      "9:2026-03-03:-540",
    ]);
    expect(dueReminders([holiday], [], at("2026-03-03T08:59:30Z"), new Set())).toEqual([]);
  });

  it("a moved event rings again: its key holds the start", () => {
    const fired = new Set([reminderKey(meeting, 15)]);
    const moved = makeEvent({ ...meeting, starts_at: "2026-03-03T10:16:00.000Z" });
    expect(dueReminders([moved], [15], at("2026-03-03T10:01:10Z"), fired)).toHaveLength(1);
  });
});

describe("dueTravelAlerts", () => {
  const trip = makeEvent({ id: 2, starts_at: "2026-03-03T11:00:00.000Z", travel_minutes: 25 });
  it.each([
    ["at 10:35 for 25 minutes of travel to 11:00", trip, "2026-03-03T10:35:05Z", [25]],
    ["not before", trip, "2026-03-03T10:34:55Z", []],
    ["no travel time", makeEvent({ ...trip, travel_minutes: null }), "2026-03-03T10:35:05Z", []],
    ["all-day", makeEvent({ ...trip, all_day: true }), "2026-03-03T10:35:05Z", []],
  ])("%s", (_, event, now, minutes) => {
    expect(dueTravelAlerts([event], at(now), new Set()).map((a) => a.minutesLeft)).toEqual(minutes);
  });

  it("rings once", () => {
    const [alert] = dueTravelAlerts([trip], at("2026-03-03T10:35:05Z"), new Set());
    expect(alert?.key).toBe("2:2026-03-03T11:00:00.000Z:travel:25");
    expect(dueTravelAlerts([trip], at("2026-03-03T10:35:20Z"), new Set([alert!.key]))).toEqual([]);
  });
});

describe("missedReminders", () => {
  const lastTick = at("2026-03-03T09:00:00Z");
  const now = at("2026-03-03T10:30:00Z");

  it("a meeting at 10:00 with a 15-minute reminder, slept through from 09:00 to 10:30: started, all keys", () => {
    const meeting = makeEvent({
      id: 1,
      starts_at: "2026-03-03T10:00:00.000Z",
      ends_at: "2026-03-03T11:00:00.000Z",
    });
    expect(missedReminders([meeting], [15, 5], lastTick, now, new Set())).toEqual([
      {
        event: meeting,
        keys: ["1:2026-03-03T10:00:00.000Z:15", "1:2026-03-03T10:00:00.000Z:5"],
        started: true,
      },
    ]);
  });

  it("five missed events give the three earliest; over, rung or still due ones give none", () => {
    const starts = ["10:50", "10:10", "10:40", "10:20", "10:45"];
    const events = starts.map((s, i) =>
      makeEvent({ id: i + 1, starts_at: `2026-03-03T${s}:00.000Z`, ends_at: "2026-03-03T12:00:00.000Z" }),
    );
    expect(missedReminders(events, [60], lastTick, now, new Set()).map((m) => m.event.id)).toEqual([2, 4, 3]);

    const over = makeEvent({
      id: 7,
      starts_at: "2026-03-03T09:30:00.000Z",
      ends_at: "2026-03-03T10:00:00.000Z",
    });
    const rung = makeEvent({
      id: 8,
      starts_at: "2026-03-03T10:10:00.000Z",
      ends_at: "2026-03-03T11:00:00.000Z",
    });
    const due = makeEvent({ id: 9, starts_at: "2026-03-03T10:45:00.000Z", reminder_minutes: [15] });
    const fired = new Set([reminderKey(rung, 30)]);
    expect(missedReminders([over, rung, due], [15, 30], lastTick, now, fired)).toEqual([]);
  });

  it("every reminder that fell during a stop gets exactly one of the due alert and the missed notice", () => {
    // The stop ends at 10:30; each row is an event, its lead, and what the wake must give it.
    const cases: [string, string, number, "due" | "missed"][] = [
      ["due in the stop's last minute, started at once", "2026-03-03T10:29:00.000Z", 0, "missed"],
      ["due at the stop's end, starting at it", "2026-03-03T10:30:00.000Z", 0, "missed"],
      ["due in the stop's last minute, still ahead", "2026-03-03T10:44:00.000Z", 15, "due"],
      ["due half an hour before the end, still ahead", "2026-03-03T10:45:00.000Z", 45, "missed"],
      ["started during the stop", "2026-03-03T10:10:00.000Z", 5, "missed"],
    ];
    for (const [name, starts, lead, expected] of cases) {
      const event = makeEvent({
        id: 1,
        starts_at: starts,
        ends_at: "2026-03-03T12:00:00.000Z",
        reminder_minutes: [lead],
      });
      const fired = new Set<string>();
      const due = dueReminders([event], [], now, fired);
      for (const alert of due) fired.add(alert.key);
      const missed = missedReminders([event], [], lastTick, now, fired);
      expect([due.length, missed.length], name).toEqual(expected === "due" ? [1, 0] : [0, 1]);
      // A second look right after finds nothing more.
      for (const notice of missed) for (const key of notice.keys) fired.add(key);
      expect(dueReminders([event], [], now + 15 * second, fired), name).toEqual([]);
    }
  });

  it("a lead of 0 on a timed event shows up among the missed ones", () => {
    const meeting = makeEvent({
      id: 1,
      starts_at: "2026-03-03T10:00:00.000Z",
      ends_at: "2026-03-03T11:00:00.000Z",
      reminder_minutes: [0],
    });
    expect(missedReminders([meeting], [], lastTick, now, new Set())).toHaveLength(1);
  });
});
