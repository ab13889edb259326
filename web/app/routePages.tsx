import {
  DeleteAccountPage,
  EmailVerificationRoute,
  LoginPage,
  PasswordPage,
  PhoneVerificationRoute,
  AccountsPage,
  RegisterPage,
} from "@/accounts/ui";
import { AssistantsPage } from "@/assistants/ui";
import { CalendarBlockRulePage, CalendarBlocksPage } from "@/blocks/ui";
import { BookingLinkFormPage, BookingPage, BookingProfilePage, BookingsPage } from "@/booking/ui";
import { CalendarsPage, EventDetailRoute, EventFormPage } from "@/calendar/ui";
import type { RoutePages } from "@/core/shell";
import { HelpCenterPage } from "@/help/ui";
import { HomePage } from "@/home/ui";
import { InvitationDetailPage, InvitationFormPage, InvitationListPage } from "@/invitations/ui";
import { ReviewPage } from "@/review/ui";
import { SearchPage, SharedEventRoute } from "@/search/ui";
import { TimeZonePage } from "@/settings/ui";
import { lazyPage } from "@/core/ui";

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
  Settings: lazyPage(() => import("./settingsSections"), "SettingsRoute"),
  DeleteAccount: DeleteAccountPage,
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
