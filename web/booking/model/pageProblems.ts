// What keeps the booking page or one of its links from taking bookings.
import type { BookingLink } from "@/booking/api";
import type { CalendarAccount } from "@/accounts";
import { isReadOnlyProvider } from "@/calendar";
import { usableBookingAccounts } from "./bookingLink";

export type PageProblem = "noCalendar" | "noLinks" | "noBookableLinks";
export type NotBookableReason = "inactive" | "account";

/** The first problem that applies: no usable account, then no links, then no link that can be booked. */
export function bookingPageProblem(
  links: readonly Pick<BookingLink, "bookable">[],
  accounts: readonly CalendarAccount[],
): PageProblem | null {
  if (usableBookingAccounts(accounts).length === 0) return "noCalendar";
  if (links.length === 0) return "noLinks";
  if (!links.some((l) => l.bookable)) return "noBookableLinks";
  return null;
}

/** Why a link that cannot be booked cannot; the account is judged only once the accounts are known. */
export function notBookableReason(
  link: Pick<BookingLink, "bookable" | "active" | "calendar_account_id">,
  accounts: readonly CalendarAccount[] | undefined,
): NotBookableReason | null {
  if (link.bookable) return null;
  if (!link.active) return "inactive";
  if (!accounts) return null;
  const account = accounts.find((a) => a.id === link.calendar_account_id);
  if (!account || account.paused || isReadOnlyProvider(account.provider)) return "account";
  return null;
}
