// Each endpoint's cache tags and keep time, read from the API definition itself, so that a change to one
// shows here. Tags given as functions are read for a sample argument (and, for lists, a sample answer).
import { describe, expect, it } from "vitest";
import { api } from "@/core/api/api";
import "@/app/endpoints";

type TagSpec = unknown[] | ((result: unknown, error: unknown, arg: unknown, meta: unknown) => unknown[]);
interface Definition {
  type: string;
  providesTags?: TagSpec;
  invalidatesTags?: TagSpec;
  keepUnusedDataFor?: number;
}

const definitions: Record<string, Definition> = {};
const names = Object.keys(api.endpoints);
// Enhancing with a function per endpoint hands over each definition as it stands; nothing is changed.
api.enhanceEndpoints({
  endpoints: Object.fromEntries(names.map((name) => [name, (d: Definition) => void (definitions[name] = d)])),
} as unknown as Parameters<typeof api.enhanceEndpoints>[0]);

const tagsOf = (spec: TagSpec | undefined, arg: unknown, result: unknown) =>
  typeof spec === "function" ? spec(result, undefined, arg, undefined) : (spec ?? []);

type Tag = string | { type: string; id: string | number };
type Row = [
  name: string,
  provides: Tag[],
  invalidates: Tag[],
  keep?: number,
  arg?: unknown,
  result?: unknown,
];

const accountChange = ["CalendarAccounts", "Events", "Insights"];
const list = { type: "Invitations", id: "LIST" };
const details = { type: "EventDetails", id: 5 };
const invitation = { type: "Invitations", id: 3 };

const queries: Row[] = [
  ["accountCalendars", [{ type: "AccountCalendars", id: 4 }], [], undefined, 4],
  ["availability", ["Events"], [], 30],
  ["bookingLinks", ["BookingLinks"], []],
  ["bookingProfile", ["BookingProfile"], []],
  ["bookingSlots", [], [], 0],
  ["bookings", ["Bookings"], []],
  ["calendarAccounts", ["CalendarAccounts"], []],
  ["calendarBlockCalendars", [], []],
  ["calendarBlocks", ["CalendarBlocks"], []],
  ["contacts", [], [], 60],
  ["eventDetails", [details], [], undefined, 5],
  ["eventReview", ["Events"], []],
  ["events", ["Events"], []],
  ["insights", ["Insights"], []],
  ["invitation", [invitation], [], undefined, 3],
  ["invitationSuggestions", [], [], 0],
  ["invitations", [list, invitation], [], undefined, undefined, [{ id: 3 }]],
  ["linkedAccounts", ["LinkedAccounts"], []],
  ["me", ["Me"], []],
  ["searchEvents", ["Events"], [], 30],
  ["sharedEvent", [], []],
];

const mutations: Row[] = [
  ["biometricLogin", [], []],
  ["cancelBooking", [], ["BookingLinks", "Bookings", "Events", "Insights"]],
  ["cancelInvitation", [], [list, invitation], undefined, 3],
  ["chooseCalendars", [], ["Events", "Insights"]],
  ["confirmInvitation", [], [list, invitation, "Events", "Insights"], undefined, { id: 3, option_id: 1 }],
  ["connectDeviceCalendar", [], accountChange],
  ["connectGoogleCalendar", [], accountChange],
  ["connectICloudCalendar", [], accountChange],
  ["connectIcsCalendar", [], accountChange],
  ["connectMicrosoftCalendar", [], accountChange],
  ["copySharedEvent", [], ["Events", "Insights"]],
  ["createBookingLink", [], ["BookingLinks"]],
  ["createCalendarBlock", [], ["CalendarBlocks"]],
  ["createCalendarFeed", [], []],
  ["createEvent", [], ["Events", "Insights"]],
  ["createInvitation", [], [list]],
  ["deleteAccount", [], []],
  ["deleteAvatar", [], []],
  ["deleteBookingImage", [], ["BookingProfile"]],
  ["deleteBookingLink", [], ["BookingLinks", "Bookings"]],
  ["deleteCalendarBlock", [], ["CalendarBlocks"]],
  ["deleteEvent", [], ["Events", "Insights"]],
  ["desktopOAuthExchange", [], []],
  ["desktopOAuthTicket", [], []],
  ["disableBiometric", [], []],
  ["disconnectCalendarAccount", [], accountChange],
  ["dismissDuplicate", [], ["Events"]],
  ["enableBiometric", [], []],
  ["linkAccount", [], ["LinkedAccounts"]],
  ["login", [], []],
  ["logout", [], []],
  ["mergeEvent", [], ["Events", "Insights"]],
  ["register", [], []],
  ["rescheduleBooking", [], ["BookingLinks", "Bookings", "Events", "Insights"]],
  ["respondToEvent", [], ["Events", "Insights", details], undefined, { id: 5, response: "accepted" }],
  ["respondToEvent", [], ["Events", "Insights"], undefined, { id: 5, response: "declined" }],
  ["revokeCalendarFeed", [], []],
  ["saveLocale", [], []],
  ["sendDeletionCode", [], []],
  ["sendEmailCode", [], []],
  ["sendPhoneCode", [], []],
  ["setEventReminders", [], ["Events", details], undefined, { id: 5 }],
  ["shareEvent", [], ["Events"]],
  ["socialLogin", [], []],
  ["socialRegister", [], []],
  ["stopSharingEvent", [], ["Events"]],
  ["syncCalendarAccount", [], []],
  ["syncEveryCalendarAccount", [], []],
  ["unlinkAccount", [], ["LinkedAccounts"]],
  ["updateBookingLink", [], ["BookingLinks"]],
  ["updateBookingProfile", [], []],
  ["updateCalendarAccountColor", [], accountChange],
  ["updateCalendarBlock", [], ["CalendarBlocks"]],
  ["updateEvent", [], ["Events", "Insights", details], undefined, { id: 5 }],
  ["updateNotificationSettings", [], []],
  ["updatePassword", [], ["LinkedAccounts", "Me"]],
  ["updateProfile", [], ["BookingLinks"]],
  ["uploadAvatar", [], []],
  ["uploadBookingImage", [], ["BookingProfile"]],
  ["uploadDeviceCalendars", [], []],
  ["uploadDeviceEvents", [], []],
];

describe("endpoint cache rules", () => {
  it("has a row for every endpoint", () => {
    expect([...new Set([...queries, ...mutations].map(([name]) => name))].sort()).toEqual([...names].sort());
  });

  const rows: [kind: string, ...row: Row][] = [
    ...queries.map((row): [string, ...Row] => ["query", ...row]),
    ...mutations.map((row): [string, ...Row] => ["mutation", ...row]),
  ];
  it.each(rows)("%s %s", (kind, name, provides, invalidates, keep, arg, result) => {
    const definition = definitions[name]!;
    expect(definition.type).toBe(kind);
    expect(tagsOf(definition.providesTags, arg, result)).toEqual(provides);
    expect(tagsOf(definition.invalidatesTags, arg, result)).toEqual(invalidates);
    expect(definition.keepUnusedDataFor).toBe(keep);
  });
});
