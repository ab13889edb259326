import { describe, expect, it } from "vitest";
import type { BlockableAccount, CalendarBlockRule } from "@/blocks/api";
import {
  blockBody,
  draftFromRule,
  isDraftValid,
  newBlockDraft,
  targetCandidates,
  withSource,
  withTarget,
  type BlockCalendarChoice,
  type CalendarBlockDraft,
} from "./draft";

const choice = (
  account_id: number,
  calendar_id: number | string,
  calendar_name = `Calendar ${calendar_id}`,
) => ({
  account_id,
  calendar_id,
  calendar_name,
});
const work = choice(1, "work", "Work");
const home = choice(2, 7, "Home");

const rule = (change: Partial<CalendarBlockRule> = {}): CalendarBlockRule => ({
  id: 4,
  active: false,
  source: { account: { id: 1, email: "alex@work.example" }, calendar_id: "work", calendar_name: "Work" },
  targets: [
    { account: { id: 2, email: "alex@home.example" }, calendar_id: 7, calendar_name: "Home" },
    { account: null, calendar_id: 9, calendar_name: "Old" },
  ],
  copy_title: false,
  title: null,
  private: false,
  include_tentative: false,
  include_all_day: true,
  include_free: true,
  error: null,
  ...change,
});

const valid = (change: Partial<CalendarBlockDraft> = {}) =>
  ({ ...newBlockDraft(), source: work, targets: [home], ...change }) as CalendarBlockDraft & {
    source: BlockCalendarChoice;
  };

describe("the rule draft", () => {
  it("starts private, with unconfirmed meetings, without all-day and free events, on, as Busy", () => {
    expect(newBlockDraft()).toEqual({
      source: null,
      targets: [],
      titleMode: "busy",
      customTitle: "",
      private: true,
      includeTentative: true,
      includeAllDay: false,
      includeFree: false,
      active: true,
    });
    expect(blockBody(valid())).toEqual({
      active: true,
      copy_title: false,
      include_all_day: false,
      include_free: false,
      include_tentative: true,
      private: true,
      source_account_id: 1,
      source_calendar_id: "work",
      source_calendar_name: "Work",
      targets: [{ account_id: 2, calendar_id: 7, calendar_name: "Home" }],
      title: null,
    });
  });

  it.each<[string, Partial<CalendarBlockRule>, Partial<CalendarBlockDraft>]>([
    ["copies the title", { copy_title: true, title: "ignored" }, { titleMode: "copy", customTitle: "" }],
    ["has its own text", { title: "Focus" }, { titleMode: "custom", customTitle: "Focus" }],
    ["shows Busy", {}, { titleMode: "busy", customTitle: "" }],
    [
      "lost its source's account",
      { source: { account: null, calendar_id: "x", calendar_name: "X" } },
      { source: null },
    ],
  ])("loads a rule that %s", (_, change, expected) => {
    const draft = draftFromRule(rule(change));
    expect(draft).toMatchObject({
      source: work,
      targets: [home],
      active: false,
      private: false,
      ...expected,
    });
    expect(draft).toMatchObject({ includeTentative: false, includeAllDay: true, includeFree: true });
    if (expected.source === null) expect(isDraftValid(draft)).toBe(false);
  });

  it.each<[string, Partial<CalendarBlockDraft>, boolean, string | null]>([
    ["custom text with blanks", { titleMode: "custom", customTitle: "  Focus \n" }, true, "Focus"],
    ["custom text cut at 100", { titleMode: "custom", customTitle: "x".repeat(120) }, true, "x".repeat(100)],
    ["blank custom text", { titleMode: "custom", customTitle: "   " }, false, null],
    ["busy after typing a text", { titleMode: "busy", customTitle: "Focus" }, true, null],
    ["the meeting's title", { titleMode: "copy", customTitle: "Focus" }, true, null],
    ["no target", { targets: [] }, false, null],
    ["no source", { source: null }, false, null],
  ])("%s", (_, change, isValid, title) => {
    const draft = valid(change);
    expect(isDraftValid(draft)).toBe(isValid);
    if (isValid) expect(blockBody(draft)).toMatchObject({ title, copy_title: change.titleMode === "copy" });
  });
});

describe("sources and targets", () => {
  const accounts: BlockableAccount[] = [
    {
      id: 1,
      email: "w",
      color: "#111111",
      provider: "google",
      error: null,
      calendars: [
        { id: "work", name: "Work", writable: true },
        { id: "holidays", name: "Holidays", writable: false },
      ],
    },
    {
      id: 2,
      email: "h",
      color: "#222222",
      provider: "microsoft",
      error: null,
      calendars: [{ id: 7, name: "Home", writable: true }],
    },
    {
      id: 3,
      email: "f",
      color: "#333333",
      provider: "ics",
      error: null,
      calendars: [{ id: 8, name: "Feed", writable: true }],
    },
    {
      id: 4,
      email: "d",
      color: "#444444",
      provider: "device",
      error: null,
      calendars: [{ id: "pc", name: "PC", writable: true }],
    },
    {
      id: 5,
      email: "r",
      color: "#555555",
      provider: "icloud",
      error: "reconnect",
      calendars: [{ id: 9, name: "Read", writable: false }],
    },
  ];
  const offered = (source: BlockCalendarChoice | null) =>
    targetCandidates(accounts, source).map((a) => [a.id, a.calendars.map((c) => c.id)]);

  it("offers writable calendars of connected providers, never the source, and drops empty accounts", () => {
    expect(offered(null)).toEqual([
      [1, ["work"]],
      [2, [7]],
    ]);
    expect(offered(work)).toEqual([[2, [7]]]);
    expect(offered(choice(4, "pc"))).toEqual([
      [1, ["work"]],
      [2, [7]],
    ]);
  });

  it("unticks a target chosen as source, and ticks no eleventh target", () => {
    const ten = Array.from({ length: 10 }, (_, i) => choice(2, i));
    expect(withSource(valid({ targets: [home, work] }), work).targets).toEqual([home]);
    const full = valid({ targets: ten });
    expect(withTarget(full, choice(3, 99), true)).toBe(full);
    expect(withTarget(full, ten[3]!, false).targets).toHaveLength(9);
    expect(withTarget(valid({ targets: ten.slice(0, 9) }), choice(3, 99), true).targets).toHaveLength(10);
    expect(withTarget(valid(), home, true).targets).toEqual([home]);
  });
});
