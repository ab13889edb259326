// The rule form's own state, what it sends, and the rules of choosing a source and its targets.
import type { BlockableAccount, CalendarBlockBody, CalendarBlockRule } from "@/blocks/api";

export const maxBlockTargets = 10;
export const maxBlockTitleLength = 100;
export const blockTitleModes = ["busy", "custom", "copy"] as const;
export type BlockTitleMode = (typeof blockTitleModes)[number];

export interface BlockCalendarChoice {
  account_id: number;
  calendar_id: number | string;
  calendar_name: string;
}

export interface CalendarBlockDraft {
  source: BlockCalendarChoice | null;
  targets: BlockCalendarChoice[];
  titleMode: BlockTitleMode;
  customTitle: string;
  private: boolean;
  includeTentative: boolean;
  includeAllDay: boolean;
  includeFree: boolean;
  active: boolean;
}

/** A calendar is known by its account and its own id together. */
export function calendarKey(calendar: Pick<BlockCalendarChoice, "account_id" | "calendar_id">): string {
  return `${calendar.account_id}|${calendar.calendar_id}`;
}

const sameCalendar = (a: BlockCalendarChoice, b: BlockCalendarChoice) => calendarKey(a) === calendarKey(b);

export function newBlockDraft(): CalendarBlockDraft {
  return {
    source: null,
    targets: [],
    titleMode: "busy",
    customTitle: "",
    private: true,
    includeTentative: true,
    includeAllDay: false,
    includeFree: false,
    active: true,
  };
}

/** A calendar whose account is no longer connected is dropped: the source then has to be chosen again. */
export function draftFromRule(rule: CalendarBlockRule): CalendarBlockDraft {
  const choice = (c: CalendarBlockRule["source"]): BlockCalendarChoice | null =>
    c.account === null
      ? null
      : { account_id: c.account.id, calendar_id: c.calendar_id, calendar_name: c.calendar_name };
  return {
    source: choice(rule.source),
    targets: rule.targets.map(choice).filter((c): c is BlockCalendarChoice => c !== null),
    titleMode: rule.copy_title ? "copy" : rule.title ? "custom" : "busy",
    customTitle: rule.copy_title ? "" : (rule.title ?? ""),
    private: rule.private,
    includeTentative: rule.include_tentative,
    includeAllDay: rule.include_all_day,
    includeFree: rule.include_free,
    active: rule.active,
  };
}

/** Choosing a source takes that same calendar out of the targets. */
export function withSource(draft: CalendarBlockDraft, source: BlockCalendarChoice): CalendarBlockDraft {
  return { ...draft, source, targets: draft.targets.filter((t) => !sameCalendar(t, source)) };
}

/** Ticking adds a target while there are fewer than ten; unticking removes it. */
export function withTarget(
  draft: CalendarBlockDraft,
  target: BlockCalendarChoice,
  ticked: boolean,
): CalendarBlockDraft {
  const others = draft.targets.filter((t) => !sameCalendar(t, target));
  if (!ticked) return { ...draft, targets: others };
  if (others.length !== draft.targets.length || draft.targets.length >= maxBlockTargets) return draft;
  return { ...draft, targets: [...draft.targets, target] };
}

/**
 * Where time can be held: writable calendars of accounts that take new events from us (not this
 * computer's, not subscriptions), without the source; accounts left with none are not offered.
 */
export function targetCandidates(
  accounts: readonly BlockableAccount[],
  source: BlockCalendarChoice | null,
): BlockableAccount[] {
  return accounts
    .filter((a) => a.provider !== "device" && a.provider !== "ics")
    .map((a) => ({
      ...a,
      calendars: a.calendars.filter(
        (c) =>
          c.writable &&
          (source === null || calendarKey({ account_id: a.id, calendar_id: c.id }) !== calendarKey(source)),
      ),
    }))
    .filter((a) => a.calendars.length > 0);
}

export function isDraftValid(draft: CalendarBlockDraft): boolean {
  if (draft.source === null || draft.targets.length === 0) return false;
  return draft.titleMode !== "custom" || draft.customTitle.trim() !== "";
}

/** What the service takes; call only with a valid draft. */
export function blockBody(draft: CalendarBlockDraft & { source: BlockCalendarChoice }): CalendarBlockBody {
  return {
    active: draft.active,
    copy_title: draft.titleMode === "copy",
    include_all_day: draft.includeAllDay,
    include_free: draft.includeFree,
    include_tentative: draft.includeTentative,
    private: draft.private,
    source_account_id: draft.source.account_id,
    source_calendar_id: draft.source.calendar_id,
    source_calendar_name: draft.source.calendar_name,
    targets: draft.targets.map((t) => ({ ...t })),
    title: draft.titleMode === "custom" ? draft.customTitle.trim().slice(0, maxBlockTitleLength) : null,
  };
}
