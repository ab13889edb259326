// An event's "start - end" text for the grid. The library's own range formatting builds a new
// Intl.DateTimeFormat for every timed event it draws, a large share of a switch to the week; this writes
// the same text with one formatter per locale list, and each time of day formatted once per list: a
// crowded month repeats a few dozen times across thousands of events.

/** What the grid passes a formatting function: its dates are UTC-based markers of the wall-clock time. */
export interface TimeTextArg {
  start: { marker: Date };
  end?: { marker: Date };
  localeCodes: string[];
  defaultSeparator: string;
}

interface TimeForm {
  format: Intl.DateTimeFormat;
  /** Cleaned texts by minute of the (UTC-based) day: the text shows no seconds. */
  texts: Map<number, string>;
}

const minuteMs = 60_000;
const minutesInDay = 1440;
const forms = new Map<string, TimeForm>();

function formFor(localeCodes: string[]): TimeForm {
  const key = localeCodes.join(",");
  let form = forms.get(key);
  if (!form) {
    const format = new Intl.DateTimeFormat(localeCodes, {
      hour: "numeric",
      minute: "2-digit",
      timeZone: "UTC",
    });
    form = { format, texts: new Map() };
    forms.set(key, form);
  }
  return form;
}

/** The markers are UTC-based, so the text depends on the minute of the day alone. */
function timeText(form: TimeForm, marker: Date): string {
  const minute = ((Math.floor(marker.getTime() / minuteMs) % minutesInDay) + minutesInDay) % minutesInDay;
  let text = form.texts.get(minute);
  if (text === undefined) {
    text = clean(form.format.format(marker));
    form.texts.set(minute, text);
  }
  return text;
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
  const form = formFor(localeCodes);
  const first = timeText(form, start.marker);
  if (!end) return first;
  const last = timeText(form, end.marker);
  return first === last ? first : `${first}${defaultSeparator}${last}`;
}
