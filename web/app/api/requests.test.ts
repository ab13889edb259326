// Every endpoint's request as the client sends it: method, path, query and body.
import { afterEach, describe, expect, it, vi } from "vitest";
import { signedIn } from "@/core/store/authSlice";
import { api } from "@/core/api/api";
import "@/app/endpoints";
import { recordFetch, storeForTests } from "@/test/apiFixture";

const user = {
  id: 1,
  name: "Ana",
  email: "ana@example.com",
  phone: null,
  handle: null,
  avatar_url: "https://x/a.png",
  has_password: true,
  notifications: { reminder_minutes: [10], briefing_push: true, briefing_email: false },
};
const png = new File([new Uint8Array([0x89, 0x50, 0x4e, 0x47])], "me.png", { type: "image/png" });
const start = "2025-03-10T06:00:00.000Z";
const end = "2025-03-17T06:00:00.000Z";

type Row = [
  name: string,
  arg: unknown,
  method: string,
  path: string,
  query: Record<string, string>,
  body: unknown,
];

// prettier-ignore
const rows: Row[] = [
  ["biometricLogin", { credential_id: 4, device_name: "PC", secret: "s" }, "POST", "auth/biometric/login", {}, { credential_id: 4, device_name: "PC", secret: "s" }],
  ["desktopOAuthExchange", { code: "c", device_name: "PC" }, "POST", "auth/desktop/exchange", {}, { code: "c", device_name: "PC" }],
  ["desktopOAuthTicket", { intent: "link", provider: "google" }, "POST", "me/desktop-oauth-ticket", {}, { intent: "link", provider: "google" }],
  ["disableBiometric", 7, "DELETE", "me/biometric-credentials/7", {}, undefined],
  ["enableBiometric", { device_name: "PC" }, "POST", "me/biometric-credentials", {}, { device_name: "PC" }],
  ["linkAccount", { provider: "google", id_token: "t" }, "POST", "me/linked-accounts", {}, { provider: "google", id_token: "t" }],
  ["linkedAccounts", undefined, "GET", "me/linked-accounts", {}, undefined],
  ["login", { email: "a@b.co", password: "p", device_name: "PC" }, "POST", "auth/login", {}, { email: "a@b.co", password: "p", device_name: "PC" }],
  ["deleteAccount", { code: "123456" }, "DELETE", "me", {}, { code: "123456" }],
  ["sendDeletionCode", {}, "POST", "me/deletion/code", {}, {}],
  ["logout", undefined, "POST", "auth/logout", {}, undefined],
  ["me", undefined, "GET", "auth/me", {}, undefined],
  ["register", { name: "A", email: "a@b.co", password: "p", password_confirmation: "p", email_code: "1", device_name: "PC" }, "POST", "auth/register", {}, { name: "A", email: "a@b.co", password: "p", password_confirmation: "p", email_code: "1", device_name: "PC" }],
  ["sendEmailCode", { email: "a@b.co" }, "POST", "auth/email/code", {}, { email: "a@b.co" }],
  ["sendPhoneCode", { channel: "sms", phone: "+5255" }, "POST", "auth/phone/code", {}, { channel: "sms", phone: "+5255" }],
  ["socialLogin", { provider: "microsoft", id_token: "t", device_name: "PC" }, "POST", "auth/social/microsoft/login", {}, { id_token: "t", device_name: "PC" }],
  ["socialRegister", { provider: "google", id_token: "t", device_name: "PC" }, "POST", "auth/social/google/register", {}, { id_token: "t", device_name: "PC" }],
  ["unlinkAccount", "google", "DELETE", "me/linked-accounts/google", {}, undefined],
  ["updatePassword", { password: "p", password_confirmation: "p" }, "PUT", "me/password", {}, { password: "p", password_confirmation: "p" }],
  ["accountCalendars", 3, "GET", "me/calendar-accounts/3/calendars", {}, undefined],
  ["calendarAccounts", undefined, "GET", "me/calendar-accounts", {}, undefined],
  ["chooseCalendars", { id: 3, calendars: [{ id: 9, visible: false }] }, "PATCH", "me/calendar-accounts/3/calendars", {}, { calendars: [{ id: 9, visible: false }] }],
  ["connectDeviceCalendar", { installation_id: "i", name: "Windows" }, "POST", "me/calendar-accounts/device", {}, { installation_id: "i", name: "Windows" }],
  ["uploadDeviceCalendars", { id: 3, calendars: [] }, "PUT", "me/calendar-accounts/3/device/calendars", {}, { calendars: [] }],
  ["uploadDeviceEvents", { id: 3, calendar_ids: ["c"], events: [], from: start, to: end, timezone: "UTC" }, "POST", "me/calendar-accounts/3/device/events", {}, { calendar_ids: ["c"], events: [], from: start, to: end, timezone: "UTC" }],
  ["connectGoogleCalendar", { code: "x" }, "POST", "me/calendar-accounts/google", {}, { code: "x" }],
  ["connectMicrosoftCalendar", { code: "x" }, "POST", "me/calendar-accounts/microsoft", {}, { code: "x" }],
  ["connectICloudCalendar", { email: "a@b.co", app_password: "p" }, "POST", "me/calendar-accounts/icloud", {}, { email: "a@b.co", app_password: "p" }],
  ["connectIcsCalendar", { url: "webcal://x" }, "POST", "me/calendar-accounts/ics", {}, { url: "webcal://x" }],
  ["contacts", "an", "GET", "me/contacts", { q: "an" }, undefined],
  ["createEvent", { title: "T", all_day: false }, "POST", "me/events", {}, { title: "T", all_day: false }],
  ["eventDetails", 5, "GET", "me/events/5/details", {}, undefined],
  ["updateEvent", { id: 5, title: "T", scope: "this" }, "PATCH", "me/events/5", {}, { title: "T", scope: "this" }],
  ["setEventReminders", { id: 5, reminder_minutes: null, series: true }, "PUT", "me/events/5/reminders", {}, { reminder_minutes: null, series: true }],
  ["respondToEvent", { id: 5, response: "accepted", comment: "ok" }, "POST", "me/events/5/response", {}, { response: "accepted", comment: "ok" }],
  ["shareEvent", 5, "POST", "me/events/5/share", {}, undefined],
  ["stopSharingEvent", 5, "DELETE", "me/events/5/share", {}, undefined],
  ["sharedEvent", "a/b c", "GET", "me/shared-events/a%2Fb%20c", {}, undefined],
  ["sharedEvent", "..", "GET", "me/shared-events/%252E%252E", {}, undefined],
  ["sharedEvent", ".", "GET", "me/shared-events/%252E", {}, undefined],
  ["sharedEvent", "...", "GET", "me/shared-events/...", {}, undefined],
  ["copySharedEvent", { token: "tk", calendar_account_id: 2, timezone: "UTC" }, "POST", "me/shared-events/tk/copy", {}, { calendar_account_id: 2, timezone: "UTC" }],
  ["deleteEvent", { id: 5, scope: "this" }, "DELETE", "me/events/5", {}, undefined],
  ["deleteEvent", { id: 5, notify_guests: undefined, message: undefined }, "DELETE", "me/events/5", {}, undefined],
  ["deleteEvent", { id: 5, scope: "series", notify_guests: true, message: "m" }, "DELETE", "me/events/5", { scope: "series" }, { notify_guests: true, message: "m" }],
  ["disconnectCalendarAccount", 3, "DELETE", "me/calendar-accounts/3", {}, undefined],
  ["events", { start, end }, "GET", "me/events", { start, end }, undefined],
  ["searchEvents", "team", "GET", "me/events/search", { q: "team" }, undefined],
  ["insights", { tz: "America/Mexico_City" }, "GET", "me/insights", { tz: "America/Mexico_City" }, undefined],
  ["syncEveryCalendarAccount", undefined, "POST", "me/calendar-accounts/sync", {}, undefined],
  ["syncCalendarAccount", 3, "POST", "me/calendar-accounts/3/sync", {}, undefined],
  ["updateCalendarAccountColor", { id: 3, color: "#2fb380" }, "PATCH", "me/calendar-accounts/3", {}, { color: "#2fb380" }],
  ["bookingLinks", undefined, "GET", "me/booking-links", {}, undefined],
  ["createBookingLink", { title: "Call" }, "POST", "me/booking-links", {}, { title: "Call" }],
  ["updateBookingLink", { id: 8, active: false }, "PATCH", "me/booking-links/8", {}, { active: false }],
  ["deleteBookingLink", 8, "DELETE", "me/booking-links/8", {}, undefined],
  ["bookings", { scope: "past" }, "GET", "me/bookings", { scope: "past" }, undefined],
  ["bookings", { linkId: 8, scope: "upcoming" }, "GET", "me/booking-links/8/bookings", { scope: "upcoming" }, undefined],
  ["cancelBooking", 11, "POST", "me/bookings/11/cancel", {}, undefined],
  ["rescheduleBooking", { id: 11, starts_at: start, force: false }, "POST", "me/bookings/11/reschedule", {}, { starts_at: start }],
  ["rescheduleBooking", { id: 11, starts_at: start, force: true }, "POST", "me/bookings/11/reschedule", {}, { starts_at: start, force: true }],
  ["bookingSlots", { handle: "ana", slug: "30-min", from: "2025-03-12", to: "2025-03-12", tz: "UTC" }, "GET", "public/booking/links/ana/30-min/slots", { from: "2025-03-12", to: "2025-03-12", tz: "UTC" }, undefined],
  ["updateProfile", { handle: "ana" }, "PATCH", "me/profile", {}, { handle: "ana" }],
  ["uploadAvatar", png, "POST", "me/avatar", {}, "multipart"],
  ["deleteAvatar", undefined, "DELETE", "me/avatar", {}, undefined],
  ["bookingProfile", undefined, "GET", "me/booking-profile", {}, undefined],
  ["updateBookingProfile", { accent_color: "#ea6b4e", bio: null, display_name: "Ana" }, "PATCH", "me/booking-profile", {}, { accent_color: "#ea6b4e", bio: null, display_name: "Ana" }],
  ["uploadBookingImage", { file: png, kind: "cover" }, "POST", "me/booking-profile/cover", {}, "multipart"],
  ["deleteBookingImage", "logo", "DELETE", "me/booking-profile/logo", {}, undefined],
  ["calendarBlocks", undefined, "GET", "me/calendar-blocks", {}, undefined],
  ["calendarBlockCalendars", undefined, "GET", "me/calendar-blocks/calendars", {}, undefined],
  ["createCalendarBlock", { active: true }, "POST", "me/calendar-blocks", {}, { active: true }],
  ["updateCalendarBlock", { id: 4, active: false }, "PATCH", "me/calendar-blocks/4", {}, { active: false }],
  ["deleteCalendarBlock", 4, "DELETE", "me/calendar-blocks/4", {}, undefined],
  ["eventReview", { start, end }, "GET", "me/events/review", { start, end }, undefined],
  ["mergeEvent", { id: 5, keep_id: 6, mode: "hide", confirm: false }, "POST", "me/events/5/merge", {}, { keep_id: 6, mode: "hide", confirm: false }],
  ["dismissDuplicate", [5, 6], "POST", "me/events/review/dismiss", {}, { event_ids: [5, 6] }],
  ["invitations", undefined, "GET", "me/invitations", {}, undefined],
  ["invitation", 12, "GET", "me/invitations/12", {}, undefined],
  ["invitationSuggestions", { booking_link_id: 8, from: "2025-03-12", to: "2025-03-25", tz: "UTC" }, "GET", "me/invitations/suggestions", { booking_link_id: "8", from: "2025-03-12", to: "2025-03-25", tz: "UTC" }, undefined],
  ["createInvitation", { booking_link_id: 8, calendar_account_id: null, guests: [], message: null, options: [], title: null }, "POST", "me/invitations", {}, { booking_link_id: 8, calendar_account_id: null, guests: [], message: null, options: [], title: null }],
  ["confirmInvitation", { id: 12, option_id: 3 }, "POST", "me/invitations/12/confirm", {}, { option_id: 3 }],
  ["confirmInvitation", { id: 12, option_id: 3, force: true }, "POST", "me/invitations/12/confirm", {}, { option_id: 3, force: true }],
  ["cancelInvitation", 12, "POST", "me/invitations/12/cancel", {}, undefined],
  ["saveLocale", undefined, "PUT", "me/locale", {}, undefined],
  ["updateNotificationSettings", { evening_push: true }, "PATCH", "me/notification-settings", {}, { evening_push: true }],
  ["createCalendarFeed", undefined, "POST", "me/calendar-feed", {}, undefined],
  ["revokeCalendarFeed", undefined, "DELETE", "me/calendar-feed", {}, undefined],
  ["availability", { start, end, tz: "UTC", min_minutes: 30, buffer_before: 0, buffer_after: 0, working_hours: 0, weekdays_only: 0 }, "GET", "me/availability", { start, end, tz: "UTC", min_minutes: "30", buffer_before: "0", buffer_after: "0", working_hours: "0", weekdays_only: "0" }, undefined],
];

type Initiate = (
  arg: unknown,
) => Parameters<
  ReturnType<typeof storeForTests> extends Promise<infer S>
    ? S extends { store: { dispatch: infer D } }
      ? D
      : never
    : never
>[0];
const endpoints = api.endpoints as unknown as Record<string, { initiate: Initiate }>;

afterEach(() => vi.unstubAllGlobals());

describe("endpoint requests", () => {
  it("defines every endpoint of the service once, each with its hook", async () => {
    const names = new Set(rows.map(([name]) => name));
    expect(names.size).toBe(47 + 34);
    for (const name of names) expect(endpoints[name], name).toBeDefined();
    const hooks = {
      ...(await import("@/accounts")),
      ...(await import("@/availability")),
      ...(await import("@/blocks")),
      ...(await import("@/booking")),
      ...(await import("@/calendar")),
      ...(await import("@/device_calendar")),
      ...(await import("@/invitations")),
      ...(await import("@/review")),
      ...(await import("@/search")),
      ...(await import("@/core/i18n")),
      ...(await import("@/core/session")),
    };
    for (const name of names) {
      const kind = rows.find(([n]) => n === name)![2] === "GET" ? "Query" : "Mutation";
      expect(hooks, name).toHaveProperty(`use${name[0]!.toUpperCase()}${name.slice(1)}${kind}`);
    }
  });

  it.each(rows)("%s sends its request", async (name, arg, method, path, query, body) => {
    const sent = recordFetch();
    const { store } = await storeForTests();
    store.dispatch(signedIn({ token: "tok-1", user }));
    await store.dispatch(endpoints[name]!.initiate(arg));
    expect(sent).toHaveLength(1);
    expect(sent[0]).toMatchObject({ method, path, query, body, authorization: "Bearer tok-1" });
  });
});
