import {
  EmailVerificationRoute,
  LoginPage,
  PasswordPage,
  PhoneVerificationRoute,
  AccountsPage,
  RegisterPage,
} from "@/accounts";
import { AssistantsPage } from "@/assistants";
import { CalendarBlockRulePage, CalendarBlocksPage } from "@/blocks";
import { BookingLinkFormPage, BookingPage, BookingProfilePage, BookingsPage } from "@/booking";
import { CalendarsPage, EventDetailRoute, EventFormPage } from "@/calendar";
import type { RoutePages } from "@/core/shell";
import { HelpCenterPage } from "@/help";
import { HomePage } from "@/home";
import { InvitationDetailPage, InvitationFormPage, InvitationListPage } from "@/invitations";
import { ReviewPage } from "@/review";
import { SearchPage, SharedEventRoute } from "@/search";
import { SettingsPage, TimeZonePage } from "@/settings";

/**
 * The page component of each route. An area that lands adds its page here; routes without one show a
 * placeholder inside the shell.
 */
export const routePages: RoutePages = {
  Calendars: CalendarsPage,
  Login: LoginPage,
  Register: RegisterPage,
  EmailVerification: EmailVerificationRoute,
  PhoneVerification: PhoneVerificationRoute,
  Password: PasswordPage,
  EventDetail: EventDetailRoute,
  EventForm: EventFormPage,
  Accounts: AccountsPage,
  Search: SearchPage,
  Home: HomePage,
  Review: ReviewPage,
  SharedEvent: SharedEventRoute,
  Settings: SettingsPage,
  TimeZone: TimeZonePage,
  Invitations: InvitationListPage,
  InvitationForm: InvitationFormPage,
  InvitationDetail: InvitationDetailPage,
  Booking: BookingPage,
  BookingLinkForm: BookingLinkFormPage,
  BookingProfile: BookingProfilePage,
  Bookings: BookingsPage,
  Assistants: AssistantsPage,
  Help: HelpCenterPage,
  CalendarBlocks: CalendarBlocksPage,
  CalendarBlockForm: CalendarBlockRulePage,
};
