// Optimistic cache edits show at once and are undone when the service refuses the change.
import { afterEach, describe, expect, it, vi } from "vitest";
import { selectUser, signedIn } from "@/core/store/authSlice";
import { api } from "@/core/api/api";
import "@/app/endpoints";
import { recordFetch, storeForTests, type SentRequest } from "@/test/apiFixture";

const user = {
  id: 1,
  name: "Ana",
  email: "ana@example.com",
  phone: null,
  handle: "ana",
  avatar_url: "https://x/a.png",
  has_password: true,
  notifications: { reminder_minutes: [10], briefing_push: true, briefing_email: false, evening_push: false },
};
const event = (id: number, title: string) => ({
  id,
  title,
  location: null,
  all_day: false,
  starts_at: "s",
  ends_at: "e",
});
const refused = { status: 422, body: { errors: [{ title: "No", source: { pointer: "/x" } }] } };

type Store = Awaited<ReturnType<typeof storeForTests>>["store"];
type Initiate = { initiate: (arg: unknown) => Parameters<Store["dispatch"]>[0] };
const endpoints = api.endpoints as unknown as Record<
  string,
  Initiate & { select: (arg: unknown) => (s: unknown) => { data?: unknown } }
>;

afterEach(() => vi.unstubAllGlobals());

/** A store whose fetch answers cached reads from `reads` and holds the one write until released. */
async function setUp(reads: Record<string, unknown>) {
  let release: (answer: { status?: number; body?: unknown }) => void = () => {};
  const held = new Promise<{ status?: number; body?: unknown }>((resolve) => (release = resolve));
  const sent = recordFetch((request: SentRequest) =>
    request.method === "GET"
      ? { body: { data: reads[`${request.path}?${new URLSearchParams(request.query)}`] } }
      : held,
  );
  const { store } = await storeForTests();
  store.dispatch(signedIn({ token: "t", user }));
  return { store, sent, release };
}

const data = (store: Store, name: string, arg: unknown) =>
  endpoints[name]!.select(arg)(store.getState()).data;

// prettier-ignore
const cases = [
  {
    name: "chooseCalendars", reads: { "me/calendar-accounts/3/calendars?": [{ id: 9, visible: true }, { id: 10, visible: true }] },
    cached: [["accountCalendars", 3]], mutation: { id: 3, calendars: [{ id: 9, visible: false }] },
    during: [[{ id: 9, visible: false }, { id: 10, visible: true }]],
  },
  {
    name: "updateEvent",
    reads: { "me/events?start=a&end=b": [event(5, "Old"), event(6, "Other")], "me/events?start=c&end=d": [event(5, "Old")] },
    cached: [["events", { start: "a", end: "b" }], ["events", { start: "c", end: "d" }]], mutation: { id: 5, title: "New", location: "Room" },
    during: [[{ ...event(5, "New"), location: "Room" }, event(6, "Other")], [{ ...event(5, "New"), location: "Room" }]],
  },
  {
    name: "respondToEvent", reads: { "me/events/5/details?": { my_response: "pending", attendees: [] } },
    cached: [["eventDetails", 5]], mutation: { id: 5, response: "tentative" }, during: [{ my_response: "tentative", attendees: [] }],
  },
  {
    name: "updateBookingLink", reads: { "me/booking-links?": [{ id: 8, active: true, title: "Call" }] },
    cached: [["bookingLinks", undefined]], mutation: { id: 8, active: false }, during: [[{ id: 8, active: false, title: "Call" }]],
  },
  {
    name: "updateCalendarBlock", reads: { "me/calendar-blocks?": [{ id: 4, active: true }] },
    cached: [["calendarBlocks", undefined]], mutation: { id: 4, active: false }, during: [[{ id: 4, active: false }]],
  },
] as const;

describe("optimistic edits", () => {
  it.each(cases)(
    "$name patches the cache at once and rolls back on failure",
    async ({ name, reads, cached, mutation, during }) => {
      const { store, release } = await setUp(reads);
      for (const [query, arg] of cached) await store.dispatch(endpoints[query]!.initiate(arg));
      const before = cached.map(([query, arg]) => data(store, query, arg));
      const pending = store.dispatch(endpoints[name]!.initiate(mutation));
      await vi.waitFor(() => expect(cached.map(([q, a]) => data(store, q, a))).toEqual(during));
      release(refused);
      await pending;
      expect(cached.map(([q, a]) => data(store, q, a))).toEqual(before);
    },
  );

  it("replaces the calendars with the service's answer when the choice succeeds", async () => {
    const { store, release } = await setUp({
      "me/calendar-accounts/3/calendars?": [{ id: 9, visible: true }],
    });
    await store.dispatch(endpoints.accountCalendars!.initiate(3));
    const pending = store.dispatch(
      endpoints.chooseCalendars!.initiate({ id: 3, calendars: [{ id: 9, visible: false }] }),
    );
    release({ body: { data: [{ id: 9, visible: false, name: "From service" }] } });
    await pending;
    expect(data(store, "accountCalendars", 3)).toEqual([{ id: 9, visible: false, name: "From service" }]);
  });

  it("flips a notification switch at once and puts every switch back on failure", async () => {
    const { store, release } = await setUp({});
    const pending = store.dispatch(
      endpoints.updateNotificationSettings!.initiate({
        evening_push: true,
        home_assistant_webhook_url: "https://ha/x",
      }),
    );
    expect(selectUser(store.getState())?.notifications).toMatchObject({
      evening_push: true,
      home_assistant: true,
    });
    expect(selectUser(store.getState())?.notifications).not.toHaveProperty("home_assistant_webhook_url");
    release(refused);
    await pending;
    expect(selectUser(store.getState())).toEqual(user);
  });

  it.each([
    [
      "deleteAvatar",
      undefined,
      { status: 500, body: { errors: [{ title: "x" }] } },
      { avatar_url: "https://x/a.png" },
    ],
    ["deleteAvatar", undefined, { body: { data: null } }, { avatar_url: null }],
    [
      "updateProfile",
      { handle: "ana-2" },
      { body: { data: { handle: "ana-2" } } },
      { handle: "ana-2", avatar_url: "https://x/a.png" },
    ],
    ["updateProfile", { handle: "ana-2" }, refused, { handle: "ana" }],
  ])("%s merges into the signed-in user only on success (%#)", async (name, arg, answer, expected) => {
    const { store, release } = await setUp({});
    const pending = store.dispatch(endpoints[name]!.initiate(arg));
    release(answer);
    await pending;
    expect(selectUser(store.getState())).toMatchObject(expected);
  });
});
