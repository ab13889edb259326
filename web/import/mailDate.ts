// The instant of a message's Date header (day, month name, year, time and zone), read strictly enough that
// a garbled header gives no date rather than a wrong one.

const dateTime =
  /^\s*(?:[a-z]{3}\s*,\s*)?(\d{1,2})\s+([a-z]{3})\s+(\d{2,4})\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([+-]\d{4}|[a-z]{1,3})(?![a-z])/i;
const monthNames = ["jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"];
// Hours east of UTC of the zone names still found in old messages; single military letters mean "unknown",
// read as UTC.
const zoneHours: Readonly<Record<string, number>> = {
  ut: 0, gmt: 0, z: 0,
  est: -5, edt: -4, cst: -6, cdt: -5, mst: -7, mdt: -6, pst: -8, pdt: -7,
}; // prettier-ignore

function zoneOffsetMinutes(zone: string): number | null {
  if (/^[+-]\d{4}$/.test(zone)) {
    const minutes = Number(zone.slice(3));
    if (minutes > 59) return null;
    return (zone.startsWith("-") ? -1 : 1) * (Number(zone.slice(1, 3)) * 60 + minutes);
  }
  const name = zone.toLowerCase();
  const hours = zoneHours[name];
  if (hours !== undefined) return hours * 60;
  return /^[a-ik-z]$/.test(name) ? 0 : null;
}

/** The header's instant, or null when it is not a valid date-time. */
export function parseMailDate(value: string): Date | null {
  const match = dateTime.exec(value);
  if (!match) return null;
  const [
    ,
    dayText = "",
    monthText = "",
    yearText = "",
    hourText = "",
    minuteText = "",
    secondText,
    zone = "",
  ] = match;
  const month = monthNames.indexOf(monthText.toLowerCase());
  const offset = zoneOffsetMinutes(zone);
  let year = Number(yearText);
  // Two- and three-digit years of old messages.
  if (yearText.length === 2) year += year < 50 ? 2000 : 1900;
  else if (yearText.length === 3) year += 1900;
  const day = Number(dayText);
  const hours = Number(hourText);
  const minutes = Number(minuteText);
  const seconds = Number(secondText ?? 0);
  if (month < 0 || offset === null || hours > 23 || minutes > 59 || seconds > 60) return null;
  const calendarDay = new Date(Date.UTC(year, month, day));
  if (calendarDay.getUTCMonth() !== month || calendarDay.getUTCDate() !== day) return null;
  // A leap second counts as the second before it.
  return new Date(Date.UTC(year, month, day, hours, minutes, Math.min(seconds, 59)) - offset * 60_000);
}
