// The booking area's pages and components; its models, rules and requests are behind "@/booking".
export { BookingPage } from "./links/BookingPage";
export { BookingLinkCard } from "./links/BookingLinkCard";
export { BookingLinkFormPage } from "./form/BookingLinkFormPage";
export { BookingProfilePage } from "./profile/BookingProfilePage";
export { BookingsPage } from "./bookings/BookingsPage";
export { BookingCard } from "./bookings/BookingCard";
export { RescheduleBookingDialog } from "./bookings/RescheduleBookingDialog";
