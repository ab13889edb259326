// The display zone. The app keeps instants as platform Date values whose *local* fields are what the
// views read; to show another zone, instants from the service are shifted so that their local fields show
// that zone's wall clock, and wall-clock values going back are shifted the other way.

export const msPerMinute = 60_000;
// 400 Gregorian years are exactly 146,097 days.
const fourCenturiesMs = 146_097 * 86_400_000;

let timeZoneOverride: string | null = null;

type ClockField = "year" | "month" | "day" | "hour" | "minute" | "second";

/**
 * A zone's formatter and the order in which its text writes the clock's numbers. Reading those numbers
 * from the text is a third of the cost of asking for the parts, and every shown time asks; null when the
 * text cannot be read that way (other digits, or digits among the separators).
 */
interface ZoneClock {
  formatter: Intl.DateTimeFormat;
  order: readonly ClockField[] | null;
}

const clockFields = new Set<string>(["year", "month", "day", "hour", "minute", "second"]);

function clockOrder(formatter: Intl.DateTimeFormat): readonly ClockField[] | null {
  const order: ClockField[] = [];
  // The text's layout is the same for every instant, so one instant shows it.
  for (const part of formatter.formatToParts(Date.UTC(2025, 10, 23, 14, 35, 56))) {
    if (clockFields.has(part.type)) {
      if (!/^[0-9]+$/.test(part.value)) return null;
      order.push(part.type as ClockField);
    } else if (/[0-9]/.test(part.value)) return null;
  }
  return new Set(order).size === clockFields.size && order.length === clockFields.size ? order : null;
}

const zoneClocks = new Map<string, ZoneClock>();
// Other spellings of a zone ("europe/berlin") and the name the date library gives it, or null when it
// knows no such zone. Names come from files and other people's events, so this many are remembered.
const spellings = new Map<string, string | null>();
const spellingLimit = 2000;

/** The date library's own name of a zone, whatever its letter case; null for a name it does not know. */
export function canonicalTimeZone(zone: string): string | null {
  if (zoneClocks.has(zone)) return zone;
  // Zone names are read without regard to letter case, so one zone's spellings share an answer.
  const key = zone.toLowerCase();
  let canonical = spellings.get(key);
  if (canonical === undefined) {
    try {
      canonical = new Intl.DateTimeFormat("en-US", { timeZone: zone }).resolvedOptions().timeZone;
    } catch {
      canonical = null;
    }
    if (spellings.size >= spellingLimit) spellings.clear();
    spellings.set(key, canonical);
  }
  return canonical;
}

/** What a zone's clock formatter writes: every field of the wall clock, the era, a 24-hour day. */
export const zoneClockFields = {
  era: "short",
  year: "numeric",
  month: "numeric",
  day: "numeric",
  hour: "numeric",
  minute: "numeric",
  second: "numeric",
  hourCycle: "h23",
} as const satisfies Intl.DateTimeFormatOptions;

// Making a formatter is costly and the offset runs for every shown time: one per zone, kept for the page,
// and one zone's other spellings share it.
function zoneClock(name: string): ZoneClock {
  let clock = zoneClocks.get(name);
  if (clock) return clock;
  const zone = canonicalTimeZone(name);
  if (zone === null) throw new RangeError(`unknown time zone ${name}`);
  clock = zoneClocks.get(zone);
  if (!clock) {
    const formatter = new Intl.DateTimeFormat("en-US", { ...zoneClockFields, timeZone: zone });
    clock = { formatter, order: clockOrder(formatter) };
    zoneClocks.set(zone, clock);
  }
  return clock;
}

/**
 * Whether this web view's date library knows the zone. Its zone data may be older than the zone list (a
 * system library that lags the tz database), and a formatter for a name it lacks throws.
 */
export function isKnownTimeZone(zone: string): boolean {
  return canonicalTimeZone(zone) !== null;
}

export function systemTimeZone(): string {
  return new Intl.DateTimeFormat().resolvedOptions().timeZone;
}

/** A zone this web view does not know shows the system zone instead of failing every time shown. */
export function setTimeZoneOverride(zone: string | null | undefined): void {
  timeZoneOverride = !zone || zone === systemTimeZone() || !isKnownTimeZone(zone) ? null : zone;
}

/** The zone sent to the service in `timezone` and `tz` fields. */
export function activeTimeZone(): string {
  return timeZoneOverride ?? systemTimeZone();
}

// From two days into year 1 on, every zone's clock shows a year of the common era: the era needs no reading.
const commonEraFrom = -62_135_596_800_000 + 2 * 86_400_000;

/** The clock's numbers read from the formatter's text in `order`; false when the text holds other runs. */
function readClockText(
  text: string,
  order: readonly ClockField[],
  into: Record<ClockField, number>,
): boolean {
  let field = 0;
  let n = -1;
  for (let i = 0; i <= text.length; i += 1) {
    // NaN past the end, which closes the last run.
    const digit = text.charCodeAt(i) - 0x30;
    if (digit >= 0 && digit <= 9) n = n < 0 ? digit : n * 10 + digit;
    else if (n >= 0) {
      const name = order[field];
      if (name === undefined) return false;
      into[name] = n;
      field += 1;
      n = -1;
    }
  }
  return field === order.length;
}

/** The zone's offset from UTC at `instant`, whole minutes, east positive. */
export function zoneOffsetMinutes(instant: Date | number, zone: string): number {
  const ms = typeof instant === "number" ? instant : instant.getTime();
  const fields = { year: 1970, month: 1, day: 1, hour: 0, minute: 0, second: 0 };
  const { formatter, order } = zoneClock(zone);
  if (!(order && ms >= commonEraFrom && readClockText(formatter.format(ms), order, fields))) {
    let beforeCommonEra = false;
    for (const part of formatter.formatToParts(ms)) {
      if (part.type in fields) fields[part.type as keyof typeof fields] = Number(part.value);
      else if (part.type === "era") beforeCommonEra = part.value.startsWith("B");
    }
    // The year before 1 AD is year 0 of the proleptic calendar the platform's dates use.
    if (beforeCommonEra) fields.year = 1 - fields.year;
  }
  // Date.UTC reads years 0 to 99 as 19xx; 400 Gregorian years later the calendar is the same.
  const shift = fields.year < 100 ? 400 : 0;
  const asUtc =
    Date.UTC(
      fields.year + shift,
      fields.month - 1,
      fields.day,
      fields.hour % 24,
      fields.minute,
      fields.second,
    ) - (shift ? fourCenturiesMs : 0);
  const whole = ms - (((ms % 1000) + 1000) % 1000);
  return Math.round((asUtc - whole) / msPerMinute);
}

export function formatGmtOffset(zone: string, instant: Date | number = Date.now()): string {
  const offset = zoneOffsetMinutes(instant, zone);
  const sign = offset < 0 ? "-" : "+";
  const abs = Math.abs(offset);
  const pad = (n: number) => String(n).padStart(2, "0");
  return `GMT${sign}${pad(Math.floor(abs / 60))}:${pad(abs % 60)}`;
}

export function toZoneTime(value: Date | string | number): Date {
  const date = new Date(value instanceof Date ? value.getTime() : value);
  if (!timeZoneOverride) return date;
  const shifted = new Date(date.getTime() + zoneOffsetMinutes(date, timeZoneOverride) * msPerMinute);
  return new Date(
    shifted.getUTCFullYear(),
    shifted.getUTCMonth(),
    shifted.getUTCDate(),
    shifted.getUTCHours(),
    shifted.getUTCMinutes(),
    shifted.getUTCSeconds(),
    shifted.getUTCMilliseconds(),
  );
}

export function fromZoneTime(wallClock: Date): Date {
  if (!timeZoneOverride) return new Date(wallClock.getTime());
  const zone = timeZoneOverride;
  const t = Date.UTC(
    wallClock.getFullYear(),
    wallClock.getMonth(),
    wallClock.getDate(),
    wallClock.getHours(),
    wallClock.getMinutes(),
    wallClock.getSeconds(),
    wallClock.getMilliseconds(),
  );
  // The second pass corrects the guess when a daylight-saving change lies between t and the guess.
  const guess = t - zoneOffsetMinutes(t, zone) * msPerMinute;
  return new Date(t - zoneOffsetMinutes(guess, zone) * msPerMinute);
}

export function toApiTime(wallClock: Date): string {
  return fromZoneTime(wallClock).toISOString();
}

export function zoneNow(): Date {
  return toZoneTime(Date.now());
}

export function startOfDay(date: Date): Date {
  const copy = new Date(date.getTime());
  copy.setHours(0, 0, 0, 0);
  return copy;
}

export function addDays(date: Date, n: number): Date {
  const copy = new Date(date.getTime());
  copy.setDate(copy.getDate() + n);
  return copy;
}
