import { useCallback, useState } from "react";
import type { CalendarAccount } from "@/accounts";
import type { BookingLink } from "@/booking/api";
import {
  bookingLinkDraft,
  cleanTypedSlug,
  slugFromTitle,
  type BookingLinkDraft,
} from "@/booking/model/bookingLink";
import { withoutFieldErrors, type FieldErrors } from "@/booking/model/fieldErrors";
import { durationPresets } from "@/booking/model/limits";

export type LinkDraftChange = (fields: Partial<BookingLinkDraft>, errorField?: string) => void;

/**
 * The link form's draft (first drawn by `bookingLinkDraft`), the service's field errors that go with it,
 * and whether the slug still follows the title and the duration is a typed one.
 */
export function useBookingLinkDraft(link: BookingLink | undefined, accounts: readonly CalendarAccount[]) {
  const [draft, setDraft] = useState<BookingLinkDraft>(() => bookingLinkDraft(link, accounts));
  const [slugEdited, setSlugEdited] = useState(link !== undefined);
  const [errors, setErrors] = useState<FieldErrors>({});
  const [customDuration, setCustomDuration] = useState(
    () => !(durationPresets as readonly number[]).includes(draft.duration_minutes),
  );

  /** Changes fields of the draft; their service errors go with the old values. Stable across renders. */
  const change: LinkDraftChange = useCallback((fields, errorField = Object.keys(fields)[0] ?? "") => {
    setDraft((d) => ({ ...d, ...fields }));
    setErrors((e) => withoutFieldErrors(e, errorField));
  }, []);

  /** The slug follows the title until it is typed itself. */
  const changeTitle = (title: string) => {
    change({ title, ...(slugEdited ? {} : { slug: slugFromTitle(title) }) });
    if (!slugEdited) setErrors((e) => withoutFieldErrors(e, "slug"));
  };
  const changeSlug = (typed: string) => {
    setSlugEdited(true);
    change({ slug: cleanTypedSlug(typed) });
  };

  return { draft, change, changeTitle, changeSlug, errors, setErrors, customDuration, setCustomDuration };
}
