import { describe, expect, it } from "vitest";
import { makeEvent } from "@/test/calendarFixtures";
import { findConflictingEventIds, isCrossAccountDuplicate, normalizeEventTitle } from "./overlaps";

const google = { id: 1, email: "a@example.com", provider: "google" as const, color: "#4f8fe8" };
const microsoft = { id: 2, email: "a@contoso.example", provider: "microsoft" as const, color: "#e85d4f" };

/** A timed event on 2026-03-03 from "HH:MM" to "HH:MM" (UTC). */
const at = (id: number, from: string, to: string, extra: Parameters<typeof makeEvent>[0] = {}) =>
  makeEvent({
    id,
    starts_at: `2026-03-03T${from}:00.000Z`,
    ends_at: `2026-03-03T${to}:00.000Z`,
    ...extra,
  });

describe("normalizeEventTitle", () => {
  it.each([
    ["Design Review", "design review"],
    ["  Réunión   de  équipo!! ", "reunion de equipo"],
    ["Fwd: Re: Budget", "budget"],
    ["FW: RE: budget", "budget"],
    ["RV: Presupuesto", "presupuesto"],
    ["Copia de Reunión", "reunion"],
    ["copy of Copia Planning", "planning"],
    ["Copy: Launch", "launch"],
    ["Re:", "re"],
    ["Fwd: Re:", "re"],
    ["Review", "review"],
    ["Recap 2026/03", "recap 2026 03"],
    ["", ""],
    ["¡¿!?", ""],
    ["Ünïcödé — Ωmega", "unicode mega"],
  ])("%j → %j", (title, folded) => {
    expect(normalizeEventTitle(title)).toBe(folded);
  });
});

describe("isCrossAccountDuplicate", () => {
  const base = at(1, "10:00", "11:00", { title: "Partner sync", account: google });
  it.each([
    ["same times, other account, case differs", at(2, "10:00", "11:00", { title: "PARTNER SYNC" }), true],
    ["both ends exactly 5 minutes off", at(2, "10:05", "11:05", { title: "Partner sync" }), true],
    [
      "start 5 minutes and 1 second off",
      at(2, "10:05", "11:00", { title: "Partner sync", starts_at: "2026-03-03T10:05:01.000Z" }),
      false,
    ],
    ["end 6 minutes off", at(2, "10:00", "11:06", { title: "Partner sync" }), false],
    ["another title", at(2, "10:00", "11:00", { title: "Partner call" }), false],
    ["the Spanish copy mark and accents", at(2, "10:00", "11:00", { title: "Copia de Pártner Sync" }), true],
  ])("%s", (_name, other, expected) => {
    const second = { ...other, account: microsoft };
    expect(isCrossAccountDuplicate(base, second)).toBe(expected);
    expect(isCrossAccountDuplicate(second, base)).toBe(expected);
  });

  it("never pairs events of one account, nor untitled events", () => {
    expect(isCrossAccountDuplicate(base, at(2, "10:00", "11:00", { title: "Partner sync" }))).toBe(false);
    const untitled = { ...base, title: " !! " };
    expect(isCrossAccountDuplicate(untitled, { ...untitled, account: microsoft })).toBe(false);
  });
});

describe("findConflictingEventIds", () => {
  it.each<[string, ReturnType<typeof at>[], number[]]>([
    ["touching events do not overlap", [at(1, "10:00", "11:00"), at(2, "11:00", "12:00")], []],
    ["one minute of overlap does", [at(1, "10:00", "11:00"), at(2, "10:59", "11:30")], [1, 2]],
    [
      "a long event overlaps every one inside it, unsorted input",
      [at(3, "13:00", "13:30"), at(1, "09:00", "17:00"), at(2, "10:00", "10:30"), at(4, "17:00", "18:00")],
      [1, 2, 3],
    ],
    [
      "a cross-account duplicate is not a conflict with itself",
      [
        at(1, "15:00", "15:45", { title: "Partner sync", account: google }),
        at(2, "15:00", "15:45", { title: "PARTNER SYNC", account: microsoft }),
      ],
      [],
    ],
    [
      "but a third event overlapping the pair marks all three",
      [
        at(1, "15:00", "15:45", { title: "Partner sync", account: google }),
        at(2, "15:02", "15:47", { title: "partner sync", account: microsoft }),
        at(3, "15:30", "16:00", { title: "Hiring", account: google }),
      ],
      [1, 2, 3],
    ],
    [
      "the same pair in one account is a conflict",
      [
        at(1, "15:00", "15:45", { title: "Partner sync", account: google }),
        at(2, "15:00", "15:45", { title: "Partner sync", account: google }),
      ],
      [1, 2],
    ],
    [
      "all-day events, empty spans and unreadable times are left out",
      [
        makeEvent({ id: 1, all_day: true, starts_at: "2026-03-03", ends_at: "2026-03-04" }),
        at(2, "10:00", "11:00"),
        at(3, "10:30", "10:30"),
        at(4, "10:45", "10:15"),
        makeEvent({ id: 5, starts_at: "not a time", ends_at: "2026-03-03T12:00:00.000Z" }),
        makeEvent({ id: 6, starts_at: "2026-03-03T10:10:00.000Z", ends_at: "soon" }),
      ],
      [],
    ],
    ["one event listed twice is not a conflict", [at(1, "10:00", "11:00"), at(1, "10:00", "11:00")], []],
    [
      "a block never conflicts with the meeting it holds, in either order",
      [
        at(1, "09:30", "09:45", { title: "Daily stand-up", account: google }),
        at(2, "09:30", "09:45", { title: "Busy", account: microsoft, block_source_id: 1 }),
        at(3, "10:00", "11:00", { title: "Busy", account: microsoft, block_source_id: 4 }),
        at(4, "10:00", "11:00", { title: "Planning", account: google }),
      ],
      [],
    ],
    [
      "nor do two blocks of one meeting, but a block still conflicts with another meeting",
      [
        at(1, "09:30", "09:45", { title: "Daily stand-up", account: google }),
        at(2, "09:30", "09:45", { title: "Busy", account: microsoft, block_source_id: 1 }),
        at(3, "09:30", "09:45", { title: "Busy", account: google, block_source_id: 1 }),
        at(4, "09:40", "10:00", { title: "Customer call", account: microsoft }),
      ],
      [1, 2, 3, 4],
    ],
    [
      "blocks of two meetings that overlap mark each other as the meetings do",
      [
        at(1, "09:00", "10:00", { title: "Design review", account: google }),
        at(2, "09:30", "10:30", { title: "Hiring sync", account: google }),
        at(3, "09:00", "10:00", { title: "Busy", account: microsoft, block_source_id: 1 }),
        at(4, "09:30", "10:30", { title: "Busy", account: microsoft, block_source_id: 2 }),
      ],
      [1, 2, 3, 4],
    ],
  ])("%s", (_name, events, ids) => {
    expect([...findConflictingEventIds(events)].sort((a, b) => a - b)).toEqual(ids);
  });
});
