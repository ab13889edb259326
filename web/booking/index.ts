// The booking area's rules door: its requests and records and the link rules other areas read. The
// booking section, the link form, the public page profile and the bookings list: "@/booking/ui".
export * from "./api";
export {
  bookingLinkDraft,
  bookingLinkPayload,
  cleanTypedSlug,
  isBookingLinkValid,
  isValidHandle,
  normalizeHandle,
  publicBookingPageUrl,
  slugFromTitle,
  usableBookingAccounts,
  type BookingLinkDraft,
} from "./model/bookingLink";
export { groupByDay, type BookingDay } from "./model/bookings";
export { addHours, copyMondayToWeek, validateAvailability, type Availability } from "./model/hours";
export { validateQuestions } from "./model/questions";
export { bookingLimits, durationPresets, handlePattern, slugPattern, weekdayKeys } from "./model/limits";
