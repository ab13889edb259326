// The stand-in's own subscribable feeds: small fixture calendars it serves itself as iCalendar text, and
// each user's private feed of their own events. A subscription to a fixture reads it directly; any other
// address is never fetched.
import { sameDigest } from '../auth/secrets.ts';
import type { Db, User } from '../store/model.ts';
import { visibleOccurrences } from './occurrences.ts';

interface FixtureEvent {
  uid: string;
  title: string;
  location: string | null;
  /** Days after the clock's UTC date. */
  day: number;
  /** Timed events: start in UTC minutes after midnight and length; all-day events: a length in days. */
  time: { startMinute: number; minutes: number } | { days: number };
}

export interface FeedFixture {
  name: string;
  events: readonly FixtureEvent[];
}

export const feedFixtures: Readonly<Record<string, FeedFixture>> = {
  'five-a-side': {
    name: 'Five-a-side league',
    events: [
      {
        uid: 'five-a-side-1',
        title: 'Rovers vs Comets',
        location: 'North pitch',
        day: 1,
        time: { startMinute: 19 * 60, minutes: 60 },
      },
      { uid: 'five-a-side-2', title: 'League break', location: null, day: 3, time: { days: 2 } },
      {
        uid: 'five-a-side-3',
        title: 'Comets vs United',
        location: 'South pitch',
        day: 8,
        time: { startMinute: 19 * 60 + 30, minutes: 60 },
      },
    ],
  },
};

export interface FeedEvent {
  uid: string;
  title: string;
  location: string | null;
  all_day: boolean;
  /** Timed: an ISO instant; all-day: the date. */
  starts_at: string;
  /** Timed: an ISO instant; all-day: the exclusive end date. */
  ends_at: string;
}

const DAY_MS = 86_400_000;

function utcMidnight(now: number): number {
  return Math.floor(now / DAY_MS) * DAY_MS;
}

export function feedEvents(fixture: FeedFixture, now: number): FeedEvent[] {
  const today = utcMidnight(now);
  return fixture.events.map((e) => {
    const day = today + e.day * DAY_MS;
    if ('days' in e.time) {
      const date = (ms: number) => new Date(ms).toISOString().slice(0, 10);
      return { ...pick(e), all_day: true, starts_at: date(day), ends_at: date(day + e.time.days * DAY_MS) };
    }
    const start = day + e.time.startMinute * 60_000;
    return {
      ...pick(e),
      all_day: false,
      starts_at: new Date(start).toISOString(),
      ends_at: new Date(start + e.time.minutes * 60_000).toISOString(),
    };
  });
}

function pick(e: FixtureEvent): Pick<FeedEvent, 'uid' | 'title' | 'location'> {
  return { uid: e.uid, title: e.title, location: e.location };
}

/** The name of the stand-in's own feed that an address names, or null for any other address. */
export function ownFeedName(address: string, baseUrl: string): string | null {
  let url: URL;
  try {
    url = new URL(address.replace(/^(webcals?|https):/i, 'http:'));
  } catch {
    return null;
  }
  if (url.host !== new URL(baseUrl).host) return null;
  const name = /^\/feeds\/([a-z0-9-]+)\.ics$/.exec(url.pathname)?.[1];
  return name !== undefined && Object.hasOwn(feedFixtures, name) ? name : null;
}

/**
 * A TEXT value: backslashes, semicolons and commas escaped, every line break (CRLF, a lone CR or LF) as
 * "\\n", and the other control characters dropped, so no text can end its line and start a property.
 */
function icsText(text: string): string {
  return (
    text
      .replace(/\\/g, '\\\\')
      .replace(/;/g, '\\;')
      .replace(/,/g, '\\,')
      .replace(/\r\n|\r|\n/g, '\\n')
      // eslint-disable-next-line no-control-regex -- the control characters are what is dropped
      .replace(/[\x00-\x08\x0a-\x1f\x7f]/g, '')
  );
}

const LINE_OCTETS = 75;

/** A content line folded into lines of at most 75 octets, never inside a character's UTF-8 bytes. */
export function foldLine(line: string): string {
  if (Buffer.byteLength(line) <= LINE_OCTETS) return line;
  const lines: string[] = [];
  let current = '';
  let octets = 0;
  for (const char of line) {
    const size = Buffer.byteLength(char);
    if (octets + size > LINE_OCTETS) {
      lines.push(current);
      // A continuation line starts with one space, which counts.
      current = ' ';
      octets = 1;
    }
    current += char;
    octets += size;
  }
  lines.push(current);
  return lines.join('\r\n');
}

function icsInstant(iso: string): string {
  return iso.replace(/[-:]/g, '').replace(/\.\d{3}/, '');
}

function icsDate(date: string): string {
  return date.replace(/-/g, '');
}

/** The fixture as a subscribed calendar application reads it. */
export function renderFeed(fixture: FeedFixture, now: number): string {
  return renderCalendar(fixture.name, feedEvents(fixture, now), now);
}

/** A calendar as iCalendar text, its lines ended by CRLF. */
export function renderCalendar(name: string, events: readonly FeedEvent[], now: number): string {
  const stamp = icsInstant(new Date(now).toISOString());
  const lines = [
    'BEGIN:VCALENDAR',
    'VERSION:2.0',
    'PRODID:-//Tembrio//Stand-in feed//EN',
    'CALSCALE:GREGORIAN',
    `X-WR-CALNAME:${icsText(name)}`,
  ];
  for (const e of events) {
    lines.push('BEGIN:VEVENT', `UID:${e.uid}@standin.tembrio.test`, `DTSTAMP:${stamp}`);
    if (e.all_day)
      lines.push(`DTSTART;VALUE=DATE:${icsDate(e.starts_at)}`, `DTEND;VALUE=DATE:${icsDate(e.ends_at)}`);
    else lines.push(`DTSTART:${icsInstant(e.starts_at)}`, `DTEND:${icsInstant(e.ends_at)}`);
    lines.push(`SUMMARY:${icsText(e.title)}`);
    if (e.location !== null) lines.push(`LOCATION:${icsText(e.location)}`);
    lines.push('END:VEVENT');
  }
  lines.push('END:VCALENDAR');
  return `${lines.map(foldLine).join('\r\n')}\r\n`;
}

const DAYS_BEFORE_NOW = 30;
const DAYS_AFTER_NOW = 365;

/** The user whose private feed the token opens, or null (also once it has been revoked). */
export function privateFeedOwner(db: Db, token: string): User | null {
  return db.users.find((u) => u.feed_token_hash !== null && sameDigest(token, u.feed_token_hash)) ?? null;
}

/** A user's visible events from a month before now to a year after, each occurrence of a series on its own. */
export function privateFeedEvents(db: Db, user: User, now: number): FeedEvent[] {
  const from = now - DAYS_BEFORE_NOW * DAY_MS;
  const to = now + DAYS_AFTER_NOW * DAY_MS;
  return visibleOccurrences(db, user.id, from, to).map((o) => ({
    uid: `event-${o.id}`,
    title: o.title,
    location: o.location,
    all_day: o.all_day,
    starts_at: o.all_day ? o.starts_at.slice(0, 10) : new Date(o.startMs).toISOString(),
    ends_at: o.all_day ? new Date(o.endMs).toISOString().slice(0, 10) : new Date(o.endMs).toISOString(),
  }));
}
