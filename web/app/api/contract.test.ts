// @vitest-environment node
// The contract run: every endpoint's request, as the client builds it, is accepted by the real stand-in
// of the service over HTTP, and its answer is read back through the client.
import { afterAll, beforeAll, describe, expect, it, vi } from "vitest";

// Node's own fetch, FormData and File carry the requests, as a browser's would; the modules read the
// browser's language at load, which Node 20 has no navigator for.
vi.hoisted(() => {
  if (!("navigator" in globalThis))
    Object.defineProperty(globalThis, "navigator", {
      value: { language: "en-US", languages: ["en-US"], userAgent: "Node" },
      configurable: true,
    });
});
// eslint-disable-next-line no-restricted-imports -- the stand-in is a project of its own beside web/
import { startStandin, type Standin } from "../../../standin/src/server.ts";
import { selectToken, selectUser } from "@/core/store/authSlice";
import { api } from "@/core/api/api";
import type { BookingEntry, BookingLink } from "@/booking";
import type { CalendarAccount } from "@/accounts";
import "@/app/endpoints";
import type { CalendarEvent } from "@/calendar";
import type { Invitation } from "@/invitations";
import { redirectFetch, storeForTests } from "@/test/apiFixture";

type Store = Awaited<ReturnType<typeof storeForTests>>["store"];
type Result = { data?: unknown; error?: unknown };
const endpoints = api.endpoints as unknown as Record<
  string,
  { initiate: (arg: unknown) => Parameters<Store["dispatch"]>[0] }
>;

let standin: Standin;
let store: Store;
const called = new Set<string>();
const png = new File([new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0])], "me.png", {
  type: "image/png",
});
const iso = (ms: number) => new Date(ms).toISOString();
const day = 86_400_000;

/** Calls an endpoint and insists the stand-in accepted it; answers what the client made of the answer. */
async function call<T>(name: string, arg?: unknown): Promise<T> {
  called.add(name);
  const result = (await store.dispatch(endpoints[name]!.initiate(arg))) as Result;
  expect(result.error, `${name} ${JSON.stringify(result.error)}`).toBeUndefined();
  return result.data as T;
}

async function control<T>(path: string): Promise<T> {
  return ((await (await fetch(`${standin.url}/__control/${path}`)).json()) as { data: T }).data;
}

/** The stand-in's browser sign-in page, answered as a user would, gives the code of the return link. */
async function browserCode(email: string): Promise<string> {
  const res = await fetch(`${standin.url}/desktop/oauth/google/signup`, {
    method: "POST",
    redirect: "manual",
    headers: { "Content-Type": "application/x-www-form-urlencoded" },
    body: new URLSearchParams({ email, name: "Gail" }).toString(),
  });
  return new URL(res.headers.get("location")!).searchParams.get("code")!;
}

beforeAll(async () => {
  standin = await startStandin({
    log: () => {},
    seedOptions: { seed: 3, now: Date.now(), timeZone: "UTC", demoPassword: "tembrio-demo" },
  });
  redirectFetch(standin.url);
  ({ store } = await storeForTests());
});
afterAll(async () => {
  vi.unstubAllGlobals();
  await standin.close();
});

describe("contract with the stand-in", () => {
  it("signs up through the browser road and signs in with that identity", async () => {
    const code = await browserCode("gail@example.com");
    const exchanged = await call<{ registration: { id_token: string; provider: "google" } }>(
      "desktopOAuthExchange",
      { code, device_name: "PC" },
    );
    const { id_token } = exchanged.registration;
    await call("socialRegister", { provider: "google", id_token, device_name: "PC" });
    expect(selectUser(store.getState())?.email).toBe("gail@example.com");
    await call("socialLogin", { provider: "google", id_token, device_name: "PC" });
    await call("logout");
  });

  it("registers with an e-mail code and signs in by password and by biometric credential", async () => {
    await call("sendEmailCode", { email: "ivy@example.com" });
    const { code } = await control<{ code: string }>("email-code?email=ivy@example.com");
    await call("register", {
      name: "Ivy",
      email: "ivy@example.com",
      password: "password-1",
      password_confirmation: "password-1",
      email_code: code,
      device_name: "PC",
    });
    await call("sendPhoneCode", { channel: "sms", phone: "+525511112222" });
    await call("updatePassword", {
      password: "password-2",
      password_confirmation: "password-2",
      current_password: "password-1",
    });
    const me = await call<{ email: string }>("me");
    expect(me.email).toBe("ivy@example.com");
    const enrolment = await call<{ credential_id: number; secret: string }>("enableBiometric", {
      device_name: "PC",
    });
    await call("biometricLogin", {
      credential_id: enrolment.credential_id,
      secret: enrolment.secret,
      device_name: "PC",
    });
    await call("disableBiometric", enrolment.credential_id);
    const linkCode = await browserCode("ivy.g@example.com");
    const { registration } = await call<{ registration: { id_token: string } }>("desktopOAuthExchange", {
      code: linkCode,
      device_name: "PC",
    });
    await call("linkAccount", { provider: "google", id_token: registration.id_token });
    expect((await call<{ accounts: unknown[] }>("linkedAccounts")).accounts).toHaveLength(1);
    await call("unlinkAccount", "google");
    const ticket = await call<{ url: string }>("desktopOAuthTicket", {
      intent: "connect",
      provider: "microsoft",
    });
    expect(ticket.url).toContain("/desktop/oauth/microsoft/connect?ticket=");
    await call("sendDeletionCode", {});
    const deletion = await control<{ code: string }>("email-code?email=ivy@example.com");
    await call("deleteAccount", { code: deletion.code });
  });

  it("reads and changes the demo account's calendars and events", async () => {
    await call("login", { email: "demo@tembrio.test", password: "tembrio-demo", device_name: "PC" });
    expect(selectToken(store.getState())).toBeTruthy();
    const accounts = await call<CalendarAccount[]>("calendarAccounts");
    const google = accounts.find((a) => a.provider === "google")!;
    const calendars = await call<{ id: number; primary: boolean }[]>("accountCalendars", google.id);
    const other = calendars.find((c) => !c.primary)!;
    await call("chooseCalendars", { id: google.id, calendars: [{ id: other.id, visible: true }] });
    await call("updateCalendarAccountColor", { id: google.id, color: "#2fb380" });
    await call("syncCalendarAccount", google.id);
    await call("syncEveryCalendarAccount");
    await call("connectGoogleCalendar", {});
    await call("connectMicrosoftCalendar", {});
    await call("connectICloudCalendar", { email: "me@icloud.example", app_password: "abcd-efgh-ijkl-mnop" });
    const feed = await call<CalendarAccount>("connectIcsCalendar", {
      name: "Sports",
      url: "webcal://feeds.example.com/a.ics",
    });
    await call("disconnectCalendarAccount", feed.id);
    const device = await call<CalendarAccount>("connectDeviceCalendar", {
      installation_id: "contract-run",
      name: "Windows (escritorio)",
    });
    await call("uploadDeviceCalendars", {
      id: device.id,
      calendars: [{ account_name: null, color: "#4f8fe8", id: "cal-1", name: "Calendar" }],
    });
    const now = Date.now();
    await call("uploadDeviceEvents", {
      id: device.id,
      calendar_ids: ["cal-1"],
      from: iso(now - day),
      to: iso(now + day),
      timezone: "UTC",
      events: [
        {
          all_day: false,
          calendar_id: "cal-1",
          description: null,
          ends_at: iso(now + 3_600_000),
          id: "e1",
          location: null,
          starts_at: iso(now),
          title: "Dentist",
        },
      ],
    });

    const range = { start: iso(now - day), end: iso(now + 7 * day) };
    const list = await call<CalendarEvent[]>("events", range);
    expect(list.some((e) => e.title === "Dentist")).toBe(true);
    await call("searchEvents", "stand");
    await call("contacts", "sam");
    await call("insights", { tz: "UTC" });
    const made = await call<CalendarEvent>("createEvent", {
      all_day: false,
      attendees: ["sam.ortiz@example.com"],
      calendar_account_id: google.id,
      starts_at: iso(now + 2 * day),
      ends_at: iso(now + 2 * day + 3_600_000),
      location: null,
      timezone: "UTC",
      title: "Contract",
      travel_minutes: null,
      with_meeting: true,
      reminder_minutes: [15],
      recurrence: null,
    });
    expect(made.meeting_url).toMatch(/^https:/);
    await call("updateEvent", {
      id: made.id,
      title: "Contract (moved)",
      notify_guests: true,
      message: "Moved",
    });
    await call("eventDetails", made.id);
    await call("setEventReminders", { id: made.id, reminder_minutes: [30, 5], series: false });
    const shared = await call<CalendarEvent>("shareEvent", made.id);
    expect(shared.share_url).toContain("/e/");
    await call("stopSharingEvent", made.id);
    await call("deleteEvent", { id: made.id, scope: "this", notify_guests: false });
    const guestOf = list.find((e) => e.is_organizer === false && e.account.provider === "microsoft")!;
    await call("respondToEvent", {
      id: guestOf.id,
      response: "tentative",
      comment: "Maybe",
      ...(guestOf.recurring ? { scope: "this" } : {}),
    });
    const sharedRecord = await call<{ organizer: string }>("sharedEvent", "demo-shared-event");
    expect(sharedRecord.organizer).toBe("Sam Ortiz");
    await call("copySharedEvent", {
      token: "demo-shared-event",
      calendar_account_id: google.id,
      timezone: "UTC",
    });

    const review = await call<{ duplicates: { events: CalendarEvent[]; keep_id: number }[] }>(
      "eventReview",
      range,
    );
    const pair = review.duplicates[0]!;
    const copy = pair.events.find((e) => e.id !== pair.keep_id)!;
    await call("dismissDuplicate", [list[0]!.id, list[1]!.id]);
    await call("mergeEvent", { id: copy.id, keep_id: pair.keep_id, mode: "hide", confirm: false });
    await call("availability", {
      start: range.start,
      end: range.end,
      tz: "UTC",
      min_minutes: 30,
      buffer_before: 10,
      buffer_after: 10,
      working_hours: 1,
      weekdays_only: 1,
      work_from: "09:00",
      work_to: "18:00",
    });
  });

  it("runs booking, blocking, polls and settings", async () => {
    const links = await call<BookingLink[]>("bookingLinks");
    const link = links.find((l) => l.bookable)!;
    const created = await call<BookingLink>("createBookingLink", {
      title: "Intro",
      slug: "intro",
      duration_minutes: 20,
      calendar_account_id: link.calendar_account_id,
    });
    await call("updateBookingLink", { id: created.id, active: false });
    await call("deleteBookingLink", created.id);
    const upcoming = await call<BookingEntry[]>("bookings", { scope: "upcoming" });
    await call("bookings", { linkId: link.id, scope: "past" });
    const today = new Date().toISOString().slice(0, 10);
    await call("bookingSlots", { handle: "alex-rivera", slug: link.slug, from: today, to: today, tz: "UTC" });
    await call("rescheduleBooking", {
      id: upcoming[0]!.id,
      starts_at: iso(Date.now() + 20 * day),
      force: true,
    });
    await call("cancelBooking", upcoming[1]!.id);
    await call("updateProfile", { handle: "alex-r" });
    expect(selectUser(store.getState())?.handle).toBe("alex-r");
    await call("uploadAvatar", png);
    expect(selectUser(store.getState())?.avatar_url).toContain("/media/");
    await call("deleteAvatar");
    await call("bookingProfile");
    await call("updateBookingProfile", { accent_color: "#9b6bdf", bio: "Hi", display_name: "Alex" });
    await call("uploadBookingImage", { file: png, kind: "cover" });
    await call("deleteBookingImage", "cover");

    const blockable =
      await call<
        { id: number; provider: string; calendars: { id: number; name: string; writable: boolean }[] }[]
      >("calendarBlockCalendars");
    const [source, target] = blockable.filter((a) => a.provider === "google" || a.provider === "microsoft");
    const rule = await call<{ id: number }>("createCalendarBlock", {
      active: true,
      copy_title: false,
      include_all_day: false,
      include_free: false,
      include_tentative: true,
      private: true,
      title: null,
      source_account_id: source!.id,
      source_calendar_id: source!.calendars[0]!.id,
      source_calendar_name: source!.calendars[0]!.name,
      targets: [
        {
          account_id: target!.id,
          calendar_id: target!.calendars[0]!.id,
          calendar_name: target!.calendars[0]!.name,
        },
      ],
    });
    await call("calendarBlocks");
    await call("updateCalendarBlock", { id: rule.id, active: false });
    await call("deleteCalendarBlock", rule.id);

    const polls = await call<Invitation[]>("invitations");
    const ready = polls.find((p) => p.state === "ready")!;
    await call("invitation", ready.id);
    await call("confirmInvitation", { id: ready.id, option_id: ready.suggested_option_id!, force: true });
    await call("invitationSuggestions", {
      booking_link_id: link.id,
      from: today,
      to: new Date(Date.now() + 13 * day).toISOString().slice(0, 10),
      tz: "UTC",
    });
    const sent = await call<{ invitation: Invitation; message?: string }>("createInvitation", {
      booking_link_id: link.id,
      calendar_account_id: null,
      guests: [{ email: "guest@example.com" }],
      message: null,
      title: "Chat",
      options: [iso(Date.now() + 3 * day), iso(Date.now() + 4 * day)],
    });
    expect(sent.message).toBeTruthy();
    await call("cancelInvitation", sent.invitation.id);

    await call("saveLocale");
    await call("updateNotificationSettings", {
      evening_push: true,
      home_assistant_webhook_url: "https://ha.example.com/hook",
    });
    expect(selectUser(store.getState())?.notifications.home_assistant).toBe(true);
    const feedLink = await call<{ webcal_url: string }>("createCalendarFeed");
    expect(feedLink.webcal_url).toMatch(/^webcal:\/\//);
    await call("revokeCalendarFeed");
  });

  it("has called every endpoint", () => {
    const missing = Object.keys(api.endpoints).filter((name) => !called.has(name));
    expect(missing).toEqual([]);
  });
});
