// An event's "start - end" text for the grid. The library's own range formatting builds a new
// Intl.DateTimeFormat for every timed event it draws, a large share of a switch to the week; this writes
// the same text with one formatter per locale list.

/** What the grid passes a formatting function: its dates are UTC-based markers of the wall-clock time. */
export interface TimeTextArg {
  start: { marker: Date };
  end?: { marker: Date };
  localeCodes: string[];
  defaultSeparator: string;
}

const formats = new Map<string, Intl.DateTimeFormat>();

function formatFor(localeCodes: string[]): Intl.DateTimeFormat {
  const key = localeCodes.join(",");
  let format = formats.get(key);
  if (!format) {
    format = new Intl.DateTimeFormat(localeCodes, { hour: "numeric", minute: "2-digit", timeZone: "UTC" });
    formats.set(key, format);
  }
  return format;
}

/** The library's clean-up of a formatted time, in its order, for a format without a day period. */
function clean(text: string): string {
  return text
    .replace(/\u200e/g, "")
    .replace(/\s*([ap])\.?m\.?/i, "")
    .trim()
    .replace(/\s+/g, " ")
    .trim();
}

/**
 * Hours and minutes, minutes always written and no day period, in the locale's own hour form (the slot
 * labels' form). Two times that read the same are written once, as the library does.
 */
export function eventTimeText({ start, end, localeCodes, defaultSeparator }: TimeTextArg): string {
  const format = formatFor(localeCodes);
  const first = clean(format.format(start.marker));
  if (!end) return first;
  const last = clean(format.format(end.marker));
  return first === last ? first : `${first}${defaultSeparator}${last}`;
}
