// The booking area's door: the booking section with its links, the link form, the public page profile and
// the bookings list, and the link rules other areas read.
export { BookingPage } from "./links/BookingPage";
export { BookingLinkCard } from "./links/BookingLinkCard";
export { BookingLinkFormPage } from "./form/BookingLinkFormPage";
export { BookingProfilePage } from "./profile/BookingProfilePage";
export { BookingsPage } from "./bookings/BookingsPage";
export { BookingCard } from "./bookings/BookingCard";
export { RescheduleBookingDialog } from "./bookings/RescheduleBookingDialog";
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
