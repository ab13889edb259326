// Calendar blocking: every active rule holds the time of its source calendar's meetings as plain copies
// ("blocks") in its target calendars. The copies are worked out again after every change, so they move
// and disappear with their meetings; a copy keeps its id while its meeting and target stay.
import type { BlockRule, Calendar, Db, StoredEvent } from '../store/model.ts';
import { nextId } from '../store/model.ts';
import { calendarId } from './views.ts';

const blockKey = (ruleId: number, calendarDbId: number, sourceEventId: number) =>
  `${ruleId}|${calendarDbId}|${sourceEventId}`;

function calendarOf(db: Db, userId: number, accountId: number, id: string | number): Calendar | undefined {
  const account = db.accounts.find((a) => a.id === accountId && a.user_id === userId);
  return account && db.calendars.find((c) => c.account_id === account.id && calendarId(c) === id);
}

/** Whether the rule copies this meeting: never a declined one, nor another rule's block. */
function copies(rule: BlockRule, event: StoredEvent): boolean {
  if (event.block || event.hidden || event.my_response === 'declined') return false;
  if (event.all_day && !rule.include_all_day) return false;
  const unconfirmed = event.my_response === 'tentative' || event.my_response === 'pending';
  return !unconfirmed || rule.include_tentative;
}

function defaultTitle(db: Db, userId: number): string {
  const locale = db.users.find((u) => u.id === userId)?.locale ?? 'es';
  return locale.startsWith('en') ? 'Busy' : 'Ocupado';
}

/** A block: the meeting's time (and its title when the rule says so), no guests, reminders or details. */
function blockOf(db: Db, rule: BlockRule, source: StoredEvent, target: Calendar): StoredEvent {
  const title = rule.copy_title ? source.title : (rule.title ?? defaultTitle(db, rule.user_id));
  const overrides: StoredEvent['overrides'] = {};
  const cancelled = new Set(source.cancelled);
  for (const [index, change] of Object.entries(source.overrides)) {
    if (change.my_response === 'declined') cancelled.add(Number(index));
    const { starts_at, ends_at, all_day } = change;
    overrides[index] = {
      ...(starts_at !== undefined ? { starts_at } : {}),
      ...(ends_at !== undefined ? { ends_at } : {}),
      ...(all_day !== undefined ? { all_day } : {}),
      ...(rule.copy_title && change.title !== undefined ? { title: change.title } : {}),
    };
  }
  return {
    id: 0,
    user_id: rule.user_id,
    account_id: target.account_id,
    calendar_id: target.id,
    external_id: null,
    web_url: null,
    is_organizer: true,
    timezone: source.timezone,
    share_token: null,
    hidden: false,
    recurrence: source.recurrence,
    overrides,
    cancelled: [...cancelled].sort((a, b) => a - b),
    title,
    starts_at: source.starts_at,
    ends_at: source.ends_at,
    all_day: source.all_day,
    location: null,
    description: null,
    meeting_url: null,
    travel_minutes: null,
    reminder_minutes: [],
    my_response: null,
    attendees: [],
    block: { rule_id: rule.id, source_event_id: source.id },
  };
}

function ruleError(db: Db, rule: BlockRule): BlockRule['error'] {
  const accounts = [rule.source, ...rule.targets].map((ref) =>
    db.accounts.find((a) => a.id === ref.account_id && a.user_id === rule.user_id),
  );
  return accounts.some((a) => a === undefined || a.sync_error) ? 'reconnect' : null;
}

/** Makes the stored blocks what the rules ask for now. */
export function holdBlockedTime(db: Db): void {
  const wanted = new Map<string, StoredEvent>();
  for (const rule of db.blocks) {
    rule.error = ruleError(db, rule);
    if (!rule.active) continue;
    const source = calendarOf(db, rule.user_id, rule.source.account_id, rule.source.calendar_id);
    if (!source) continue;
    const targets = rule.targets
      .map((t) => calendarOf(db, rule.user_id, t.account_id, t.calendar_id))
      .filter((c): c is Calendar => c !== undefined && c.writable && c.id !== source.id);
    for (const event of db.events) {
      if (event.calendar_id !== source.id || event.user_id !== rule.user_id || !copies(rule, event)) continue;
      for (const target of targets)
        wanted.set(blockKey(rule.id, target.id, event.id), blockOf(db, rule, event, target));
    }
  }
  const kept: StoredEvent[] = [];
  for (const event of db.events) {
    if (!event.block) {
      kept.push(event);
      continue;
    }
    const key = blockKey(event.block.rule_id, event.calendar_id, event.block.source_event_id);
    const block = wanted.get(key);
    if (!block) continue;
    wanted.delete(key);
    // A block keeps what the user gave it: its id and the link it was shared by.
    kept.push({ ...block, id: event.id, share_token: event.share_token });
  }
  for (const block of wanted.values()) kept.push({ ...block, id: nextId(db) });
  db.events = kept;
}

/** Blocks are in the calendars, but not in the user's lists, summaries or review. */
export function isBlock(event: StoredEvent): boolean {
  return event.block !== undefined;
}
