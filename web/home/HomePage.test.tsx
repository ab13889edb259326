import { act, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import type { CalendarAccount } from "@/accounts";
import type { CalendarEvent, InsightsSummary } from "@/calendar";
import { shownToasts } from "@/test/toastRecorder";
import { makeEvent } from "@/test/calendarFixtures";
import { setSystemZone, setTestLanguage } from "@/test/calendarI18n";
import { changes, renderCalendarPage, type ServiceAnswer } from "@/test/calendarPages";
import { forgetDismissedRuns } from "./BreakSuggestionCard";
import { HomePage } from "./HomePage";

vi.mock("@/core/toast", () => import("@/test/toastRecorder"));

const now = Date.parse("2026-03-03T15:00:00.000Z"); // 09:00 in Mexico City
beforeAll(async () => {
  setSystemZone("America/Mexico_City");
  await setTestLanguage("en-US");
});
beforeEach(() => {
  shownToasts.length = 0;
  forgetDismissedRuns();
  vi.useFakeTimers({ shouldAdvanceTime: true, now });
});
afterEach(() => void vi.useRealTimers());

const google = { id: 1, email: "alex@gmail.example", provider: "google", color: "#4f8fe8" } as const;
const outlook = { id: 2, email: "alex@work.example", provider: "microsoft", color: "#e85d4f" } as const;
const accounts: CalendarAccount[] = [google, outlook].map((a) => ({
  ...a,
  sync_error: false,
  last_synced_at: null,
  paused: false,
}));
const minutes = (n: number) => new Date(now + n * 60_000).toISOString();
const meeting = (id: number, from: number, to: number, account: CalendarEvent["account"] = google) =>
  makeEvent({ id, title: `Meeting ${id}`, starts_at: minutes(from), ends_at: minutes(to), account });
// 09:00-10:00, 10:05-11:00 (in the work account), 11:00-12:00
const run = [meeting(1, 0, 60), meeting(2, 65, 120, outlook), meeting(3, 120, 180)];

const summary: InsightsSummary = {
  connected_accounts: 2,
  next_event: makeEvent({
    id: 5,
    title: "Design review",
    starts_at: minutes(0.5),
    ends_at: minutes(60),
    location: "Room 4B",
    meeting_url: "https://meet.example.com/x",
  }),
  today: { events: 4, busy_minutes: 225, first_starts_at: minutes(0) },
  week: {
    busy_minutes: 610,
    by_account: [
      { account_id: 1, email: "alex@gmail.example", color: "#4f8fe8", busy_minutes: 450 },
      { account_id: 2, email: "alex@work.example", color: "#e85d4f", busy_minutes: 150 },
    ],
  },
  longest_free_block: { starts_at: minutes(240), ends_at: minutes(420), minutes: 180 },
};

function openHome(
  insights: ServiceAnswer,
  todayEvents: CalendarEvent[] = [],
  name = "Alex Rivera",
  create: ServiceAnswer = { data: makeEvent({ id: 99 }) },
) {
  return renderCalendarPage(<HomePage />, {
    path: "/",
    pattern: "/",
    state: null,
    user: { name },
    service: (r) => {
      if (r.path === "me/insights") return insights;
      if (r.path === "me/events" && r.method === "GET") return { data: todayEvents };
      if (r.path === "me/events") return create;
      if (r.path === "me/calendar-accounts") return { data: accounts };
      if (r.path === "me/events/review") return { data: { duplicates: [], conflicts: [] } };
      return undefined;
    },
  });
}
const card = (name: string) => within(document.querySelector<HTMLElement>(`[data-home-card="${name}"]`)!);

describe("the home page", () => {
  it("shows the day's figures in its cards", async () => {
    await openHome({ data: summary });
    expect(await screen.findByRole("heading", { level: 1, name: "Hi, Alex" })).toBeVisible();
    expect(screen.getByRole("button", { name: "2 connected accounts" })).toBeVisible();
    expect(screen.getByRole("searchbox")).toBeVisible();
    expect(card("today").getByText("4 events")).toBeVisible();
    expect(card("today").getByText(/^Starts at 9:00\sAM · 3 h 45 min busy$/)).toBeVisible();
    expect(card("next").getByText("In 1 min")).toBeVisible();
    expect(card("next").getByText("Today, Tuesday, March 3")).toBeVisible();
    expect(card("next").getByText(/^9:00\sAM – 10:00\sAM · 1 h$/)).toBeVisible();
    expect(card("next").getByRole("button", { name: "Join the call" })).toBeVisible();
    expect(card("free").getByText(/^1:00\sPM – 4:00\sPM$/)).toBeVisible();
    const bars = [...document.querySelectorAll<HTMLElement>("[data-week-account] [aria-hidden] > div")];
    expect(bars.map((b) => b.style.width)).toEqual(["100%", "33.33333333333333%"]);
    // the week's total reads as its rows do: hours with one decimal
    expect(card("week").getByText("10.2 h")).toBeVisible();
    expect(card("week").getByText("7.5 h")).toBeVisible();
    expect(card("week").getByText("2.5 h")).toBeVisible();
  });

  it.each([
    ["a running next event", { ...summary.next_event!, starts_at: minutes(-5) }, "Now"],
    [
      "one starting in 90 minutes",
      { ...summary.next_event!, starts_at: minutes(90), ends_at: minutes(120) },
      "In 1 h 30 min",
    ],
  ])("marks %s", async (_name, next, chip) => {
    await openHome({ data: { ...summary, next_event: next } });
    await screen.findByText("Up next");
    expect(card("next").getByText(chip)).toBeVisible();
  });

  it.each([
    ["no account", { ...summary, connected_accounts: 0 }, "", "Hi"],
    ["one account", { ...summary, connected_accounts: 1 }, "Ana", "Hi, Ana"],
  ])("with %s", async (_name, insights, name, greeting) => {
    await openHome({ data: insights }, [], name);
    expect(await screen.findByRole("heading", { level: 1, name: greeting })).toBeVisible();
    expect(screen.queryByRole("button", { name: /connected account/ })).not.toBeInTheDocument();
    if (insights.connected_accounts === 0) {
      await screen.findByText("Connect your first calendar");
      expect(screen.queryByRole("searchbox")).not.toBeInTheDocument();
      expect(document.querySelectorAll("[data-home-card]")).toHaveLength(1);
    } else {
      await screen.findByText("Up next");
      expect(screen.getByRole("searchbox")).toBeVisible();
    }
  });

  it("offers to try again when the summary cannot load, without blaming the user's network", async () => {
    await openHome({ status: 503 });
    const retry = await screen.findByRole("button", { name: "Try again" });
    expect(
      screen.getByText("The server couldn't complete the request. Please try again in a moment."),
    ).toBeVisible();
    expect(screen.queryByText(/Check your connection/)).not.toBeInTheDocument();
    expect(retry).toBeVisible();
  });
});

describe("the break suggestion", () => {
  it("blocks the 15 minutes after the run in the account of its last meeting", async () => {
    const { sent } = await openHome({ data: summary }, [...run, meeting(4, 300, 330)]);
    const breaks = await screen.findByRole("heading", { name: "3 meetings back to back" });
    expect(breaks).toBeVisible();
    expect(
      card("breaks").getByText(
        /^From 9:00\sAM to 12:00\sPM you don't get a breather\. Block 15 min right after\?$/,
      ),
    ).toBeVisible();
    await userEvent.click(card("breaks").getByRole("button", { name: "Block 15 min" }));
    await waitFor(() => expect(changes(sent)).toHaveLength(1));
    expect(changes(sent)[0]).toEqual({
      call: "POST me/events",
      body: {
        all_day: false,
        attendees: [],
        calendar_account_id: 1,
        starts_at: minutes(180),
        ends_at: minutes(195),
        location: null,
        timezone: "America/Mexico_City",
        title: "Break",
        travel_minutes: null,
        with_meeting: false,
      },
    });
    await waitFor(() => expect(screen.queryByText("3 meetings back to back")).not.toBeInTheDocument());
    expect(shownToasts.map((t) => t.label.replace(/\s/g, " "))).toEqual(["Done: break blocked at 12:00 PM."]);
  });

  it("says there is no slot when a meeting follows, and stays dismissed for the window's life", async () => {
    const events = [...run, meeting(4, 190, 210)];
    const first = await openHome({ data: summary }, events);
    await screen.findByText(/and the time right after is taken/);
    expect(card("breaks").queryByRole("button", { name: "Block 15 min" })).not.toBeInTheDocument();
    await userEvent.click(card("breaks").getByRole("button", { name: "Not now" }));
    await waitFor(() => expect(document.querySelector('[data-home-card="breaks"]')).toBeNull());
    first.view.unmount();
    const second = await openHome({ data: summary }, events);
    await screen.findByText("Up next");
    await waitFor(() => expect(second.sent.some((r) => r.path === "me/calendar-accounts")).toBe(true));
    await act(() => vi.advanceTimersByTimeAsync(100));
    expect(document.querySelector('[data-home-card="breaks"]')).toBeNull();
    expect(changes(first.sent)).toEqual([]);
  });
});
