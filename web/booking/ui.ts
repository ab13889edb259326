// The booking area's pages and components; its models, rules and requests are behind "@/booking".
import { lazyPage } from "@/core/ui";
export { BookingLinkCard } from "./links/BookingLinkCard";
export { BookingCard } from "./bookings/BookingCard";
export { RescheduleBookingDialog } from "./bookings/RescheduleBookingDialog";

// Route pages load when first shown.
export const BookingPage = lazyPage(() => import("./links/BookingPage"), "BookingPage");
export const BookingLinkFormPage = lazyPage(
  () => import("./form/BookingLinkFormPage"),
  "BookingLinkFormPage",
);
export const BookingProfilePage = lazyPage(
  () => import("./profile/BookingProfilePage"),
  "BookingProfilePage",
);
export const BookingsPage = lazyPage(() => import("./bookings/BookingsPage"), "BookingsPage");
