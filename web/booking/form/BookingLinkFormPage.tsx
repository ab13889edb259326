import { useLocation } from "react-router";
import type { BookingLink } from "@/booking/api";
import { BookingLinkForm } from "./BookingLinkForm";

function linkOfState(state: unknown): BookingLink | undefined {
  if (typeof state !== "object" || state === null) return undefined;
  const link = (state as { link?: unknown }).link;
  return typeof link === "object" && link !== null && typeof (link as { id?: unknown }).id === "number"
    ? (link as BookingLink)
    : undefined;
}

/** "/booking/link": edits the link in the route state, or creates one. */
export function BookingLinkFormPage() {
  const { state, key } = useLocation();
  // Every visit starts from a fresh draft: nothing is kept between visits.
  return <BookingLinkForm key={key} link={linkOfState(state)} />;
}
