// Which links a poll may use and which accounts may send it.

import type { BookingLink } from "@/booking";
import type { CalendarAccount } from "@/accounts";

export function bookableLinks<L extends Pick<BookingLink, "active" | "bookable">>(links: readonly L[]): L[] {
  return links.filter((l) => l.active && l.bookable);
}

/** Only Google and Microsoft accounts send mail for the user, and not while paused. */
export function invitationCapableAccounts<A extends Pick<CalendarAccount, "provider" | "paused">>(
  accounts: readonly A[],
): A[] {
  return accounts.filter((a) => (a.provider === "google" || a.provider === "microsoft") && !a.paused);
}

/** The link's own account when it can send, else the first that can, else none. */
export function defaultSenderAccount<A extends Pick<CalendarAccount, "id" | "provider" | "paused">>(
  accounts: readonly A[],
  link: Pick<BookingLink, "calendar_account_id"> | undefined,
): A | null {
  const capable = invitationCapableAccounts(accounts);
  return capable.find((a) => a.id === link?.calendar_account_id) ?? capable[0] ?? null;
}
