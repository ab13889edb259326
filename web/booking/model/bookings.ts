// Bookings as the list shows them: days, what a card offers, and the reschedule dialog's dates and times.
import type { BookingEntry } from "@/booking/api";
import { toApiTime, toZoneTime, zoneNow } from "@/core/time";

export interface BookingDay {
  /** Midnight of the day in the display zone. */
  day: Date;
  bookings: BookingEntry[];
}

/** Display-zone date as "YYYY-MM-DD". */
export function dateText(date: Date): string {
  const pad = (n: number) => String(n).padStart(2, "0");
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

/**
 * Runs of bookings that start on the same day of the display zone, in the service's order; a day that
 * comes back later in the list starts a section of its own.
 */
export function groupByDay(bookings: readonly BookingEntry[]): BookingDay[] {
  const days: BookingDay[] = [];
  let lastKey: string | null = null;
  for (const booking of bookings) {
    const start = toZoneTime(booking.starts_at);
    const key = dateText(start);
    if (key !== lastKey) {
      days.push({ day: new Date(start.getFullYear(), start.getMonth(), start.getDate()), bookings: [] });
      lastKey = key;
    }
    days[days.length - 1]!.bookings.push(booking);
  }
  return days;
}

export function isCancelled(booking: Pick<BookingEntry, "status">): boolean {
  return booking.status === "cancelled";
}

export interface BookingActions {
  viewEvent: boolean;
  reschedule: boolean;
  cancel: boolean;
}

/** The buttons of a card: nothing once cancelled, only the event once it is over. */
export function bookingActions(
  booking: BookingEntry,
  now: number,
  rescheduleUnavailable: boolean,
): BookingActions {
  const cancelled = isCancelled(booking);
  const open = !cancelled && Date.parse(booking.ends_at) > now;
  return {
    viewEvent: booking.calendar_event_id !== null && !cancelled,
    reschedule: open && booking.reschedulable && !rescheduleUnavailable,
    cancel: open,
  };
}

/** The first letters of the first two words, upper-cased. */
export function initialsOf(name: string): string {
  return name
    .trim()
    .split(/\s+/)
    .slice(0, 2)
    .map((word) => word.charAt(0))
    .join("")
    .toUpperCase();
}

/** Only a complete date is taken from the date input. */
export function isCompleteDate(text: string): boolean {
  return /^\d{4}-\d{2}-\d{2}$/.test(text);
}

/** Today in the display zone, the earliest date a booking may move to. */
export function todayText(): string {
  return dateText(zoneNow());
}

/** A chosen date and time of day, read as the display zone's wall clock, as the instant the service takes. */
export function forcedStart(date: string, time: string): string | null {
  if (!isCompleteDate(date) || !/^\d{2}:\d{2}$/.test(time)) return null;
  const [y, m, d] = date.split("-").map(Number) as [number, number, number];
  const [h, min] = time.split(":").map(Number) as [number, number];
  return toApiTime(new Date(y, m - 1, d, h, min));
}
