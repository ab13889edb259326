// The main window's routes; the router keeps them in the URL fragment.

export const routePaths = {
  Home: "/",
  Calendars: "/calendars",
  Booking: "/booking",
  BookingLinkForm: "/booking/link",
  BookingProfile: "/booking/profile",
  Bookings: "/booking/bookings",
  Invitations: "/booking/invitations",
  InvitationForm: "/booking/invitations/new",
  InvitationDetail: "/booking/invitations/:id",
  EventDetail: "/events/:id",
  EventForm: "/events/new",
  Accounts: "/accounts",
  Review: "/review",
  Search: "/search",
  Help: "/help",
  Assistants: "/assistants",
  SharedEvent: "/e/:token",
  Settings: "/settings",
  TimeZone: "/settings/time-zone",
  CalendarBlocks: "/settings/calendar-blocks",
  CalendarBlockForm: "/settings/calendar-blocks/rule",
  Password: "/settings/password",
  DeleteAccount: "/settings/delete-account",
  Login: "/login",
  Register: "/register",
  EmailVerification: "/email-verification",
  PhoneVerification: "/phone-verification",
} as const;

export type RouteKey = keyof typeof routePaths;

/** Routes of the signed-in tree after the index route, in the table's order. */
export const signedInRouteKeys = [
  "Calendars",
  "Booking",
  "BookingLinkForm",
  "BookingProfile",
  "Bookings",
  "Invitations",
  "InvitationForm",
  "InvitationDetail",
  "EventDetail",
  "EventForm",
  "Accounts",
  "Review",
  "Search",
  "Help",
  "Assistants",
  "SharedEvent",
  "Settings",
  "TimeZone",
  "CalendarBlocks",
  "CalendarBlockForm",
  "Password",
  "DeleteAccount",
] as const satisfies readonly RouteKey[];

export const signedOutRouteKeys = [
  "Login",
  "Register",
  "EmailVerification",
  "PhoneVerification",
] as const satisfies readonly RouteKey[];

/** Fills ":id" and ":token"; values are encoded so a value can never add path segments. */
export function routeTo(path: string, params: Readonly<Record<string, string | number>> = {}): string {
  return path.replace(/:([A-Za-z]+)/g, (whole, name: string) =>
    name in params ? encodeURIComponent(String(params[name])) : whole,
  );
}
