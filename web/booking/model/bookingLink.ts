// A booking link in the form: its starting draft, the address rules, the account it books into and the
// body that is sent.
import type { BookingLink, BookingLinkFields } from "@/booking/api";
import type { CalendarAccount } from "@/accounts";
import { writableAccounts } from "@/calendar";
import { appConfig } from "@/core/config";
import { availabilityIsValid, defaultAvailability } from "./hours";
import { bookingLimits, handlePattern, slugPattern } from "./limits";
import { questionPayload, validateQuestions } from "./questions";

/** What the form edits: the link's fields, and its id when it is stored. */
export type BookingLinkDraft = BookingLinkFields & { id?: number };

/** Accounts that can take bookings: not paused, syncing, and of a provider that takes new events. */
export function usableBookingAccounts<A extends CalendarAccount>(accounts: readonly A[]): A[] {
  return writableAccounts(accounts);
}

/** The form's starting point: the link being edited, or a new link into the first usable account. */
export function bookingLinkDraft(
  link: BookingLink | undefined,
  accounts: readonly CalendarAccount[],
): BookingLinkDraft {
  if (link) {
    const {
      url: _url,
      bookable: _b,
      upcoming_bookings: _u,
      created_at: _c,
      updated_at: _m,
      ...fields
    } = link;
    return structuredClone(fields);
  }
  return {
    title: "",
    slug: "",
    description: null,
    duration_minutes: 30,
    calendar_account_id: usableBookingAccounts(accounts)[0]?.id ?? 0,
    with_meeting: true,
    location: null,
    availability: defaultAvailability(),
    questions: [],
    buffer_before_minutes: 0,
    buffer_after_minutes: 0,
    min_notice_minutes: 60,
    slot_interval_minutes: null,
    max_per_day: null,
    booking_window_days: 60,
    active: true,
  };
}

/** The draft's account when it is usable or the link is stored, else the first usable one (0 for none). */
export function selectedAccountId(
  draft: Pick<BookingLinkDraft, "calendar_account_id">,
  usable: readonly Pick<CalendarAccount, "id">[],
  editing: boolean,
): number {
  if (editing || usable.some((a) => a.id === draft.calendar_account_id)) return draft.calendar_account_id;
  return usable[0]?.id ?? draft.calendar_account_id;
}

/** The slug the name suggests: accents dropped, every other run of symbols one hyphen. */
export function slugFromTitle(title: string): string {
  return title
    .normalize("NFD")
    .replace(/\p{M}/gu, "")
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, "-")
    .replace(/^-+|-+$/g, "")
    .slice(0, bookingLimits.slugLength)
    .replace(/-+$/, "");
}

/** What the address field keeps of a typed slug; a hyphen at the end stays while the user types. */
export function cleanTypedSlug(text: string): string {
  return text
    .toLowerCase()
    .replace(/[^a-z0-9-]/g, "-")
    .replace(/-{2,}/g, "-")
    .replace(/^-+/, "")
    .slice(0, bookingLimits.slugLength);
}

/** The slug as it is sent and shown in addresses. */
export function finishedSlug(slug: string): string {
  return slug.replace(/-+$/, "");
}

export function normalizeHandle(text: string): string {
  return text.trim().toLowerCase();
}

/** Whether the typed handle, trimmed and lower-cased, is one the service takes. */
export function isValidHandle(text: string): boolean {
  return handlePattern.test(normalizeHandle(text));
}

/** The body of a create or update: trimmed texts, nulls for empty ones, no read-only fields. */
export function bookingLinkPayload(draft: BookingLinkDraft, calendarAccountId: number): BookingLinkFields {
  const { id: _id, ...fields } = draft;
  const orNull = (text: string | null) => {
    const trimmed = (text ?? "").trim();
    return trimmed === "" ? null : trimmed;
  };
  return {
    ...fields,
    calendar_account_id: calendarAccountId,
    title: draft.title.trim(),
    slug: finishedSlug(draft.slug),
    description: orNull(draft.description),
    location: orNull(draft.location),
    questions: draft.questions.map(questionPayload),
  };
}

export function durationIsValid(minutes: number): boolean {
  return (
    Number.isInteger(minutes) && minutes >= bookingLimits.durationMin && minutes <= bookingLimits.durationMax
  );
}

/** What the form checks before sending; the number fields' ranges are the service's to check. */
export function isBookingLinkValid(body: BookingLinkFields): boolean {
  return (
    body.title.trim() !== "" &&
    slugPattern.test(body.slug) &&
    durationIsValid(body.duration_minutes) &&
    availabilityIsValid(body.availability) &&
    validateQuestions(body.questions).every((p) => p === null)
  );
}

/**
 * A number field keeps its text; a whole number is stored as such, and any other text stores null where
 * null is allowed and leaves the stored value otherwise.
 */
export function numberFromField(text: string, current: number | null, nullable: boolean): number | null {
  const trimmed = text.trim();
  if (/^\d+$/.test(trimmed)) return Number(trimmed);
  return nullable ? null : current;
}

/**
 * The site the public pages live on: the base of the first link's address when it has the shape
 * "<base>/agenda/<handle>/<slug>", else the configured site.
 */
export function bookingSiteBase(
  links: readonly Pick<BookingLink, "url">[],
  siteUrl = appConfig.siteUrl,
): string {
  const match = /^(.*)\/agenda\/[^/]+\/[^/]+$/.exec(links[0]?.url ?? "");
  return (match ? match[1]! : siteUrl).replace(/\/+$/, "");
}

/** The public page of a handle, or of one of its links; null while there is no handle. */
export function publicBookingPageUrl(
  handle: string | null,
  links: readonly Pick<BookingLink, "url">[],
  slug?: string,
  siteUrl = appConfig.siteUrl,
): string | null {
  if (!handle) return null;
  const page = `${bookingSiteBase(links, siteUrl)}/agenda/${encodeURIComponent(handle)}`;
  return slug === undefined ? page : `${page}/${encodeURIComponent(slug)}`;
}
