// The free-time request the dialog sends: from the minute it was opened to the display-zone midnight that
// ends the chosen range.
import type { AvailabilityQuery } from "@/availability/api";
import { activeTimeZone, addDays, startOfDay, toApiTime } from "@/core/time";
import { validWorkingHours, type AvailabilityOptions, type AvailabilityRange } from "./options";

/** Days from today's midnight to the one that ends the range; "week" ends when the next week begins. */
function rangeDays(range: AvailabilityRange, weekday: number): number {
  switch (range) {
    case "today":
      return 1;
    case "week":
      return (8 - weekday) % 7 || 7; // to the next Monday; a whole week from a Monday
    case "days3":
      return 3;
    case "days7":
      return 7;
    case "days14":
      return 14;
  }
}

/** `openedAt` is a display-zone wall clock; so is the answer. */
export function rangeEnd(range: AvailabilityRange, openedAt: Date): Date {
  return addDays(startOfDay(openedAt), rangeDays(range, openedAt.getDay()));
}

/** The opening minute of the display zone, seconds dropped. */
export function openingMinute(now: Date): Date {
  const minute = new Date(now.getTime());
  minute.setSeconds(0, 0);
  return minute;
}

/** null while the working hours in use are not a valid pair: nothing is asked then. */
export function availabilityRequest(options: AvailabilityOptions, openedAt: Date): AvailabilityQuery | null {
  const working = options.workingHoursOnly;
  if (working && !validWorkingHours(options.workFrom, options.workTo)) return null;
  return {
    start: toApiTime(openedAt),
    end: toApiTime(rangeEnd(options.range, openedAt)),
    tz: activeTimeZone(),
    min_minutes: options.minMinutes,
    buffer_before: options.buffer,
    buffer_after: options.buffer,
    working_hours: working ? 1 : 0,
    weekdays_only: working ? 1 : 0,
    ...(working ? { work_from: options.workFrom, work_to: options.workTo } : {}),
  };
}
