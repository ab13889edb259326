import { screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import type { CalendarAccount } from "@/accounts";
import { shownToasts } from "@/test/toastRecorder";
import { makeAccount as account, makeEvent } from "@/test/calendarFixtures";
import { setSystemZone, setTestLanguage } from "@/test/calendarI18n";
import { changes, renderCalendarPage, type ServiceAnswer } from "@/test/calendarPages";
import type { SharedEventRecord } from "./api";
import { SharedEventRoute } from "./SharedEventPage";

vi.mock("@/core/toast", () => import("@/test/toastRecorder"));

beforeAll(async () => {
  setSystemZone("America/Mexico_City");
  await setTestLanguage("en-US");
});
beforeEach(() => void (shownToasts.length = 0));

const record: SharedEventRecord = {
  title: "Book club",
  starts_at: "2026-03-03T01:00:00.000Z",
  ends_at: "2026-03-03T02:30:00.000Z",
  all_day: false,
  location: "Library",
  organizer: "Sam Ortiz",
  invited: false,
  own_event: null,
};
const writable = [account(1), account(2, { provider: "microsoft" })];

function openShared(
  shared: ServiceAnswer,
  accounts: CalendarAccount[] = writable,
  copy: ServiceAnswer = { data: makeEvent({ id: 40, title: "Book club" }) },
  token = "a/b c",
) {
  return renderCalendarPage(<SharedEventRoute />, {
    path: `/e/${encodeURIComponent(token)}`,
    pattern: "/e/:token",
    state: null,
    service: (r) => {
      if (r.path === `me/shared-events/${encodeURIComponent(token)}`) return shared;
      if (r.path.endsWith("/copy")) return copy;
      if (r.path === "me/calendar-accounts") return { data: accounts };
      return undefined;
    },
  });
}
const location = () => screen.getByTestId("location");

describe("a shared event's page", () => {
  it("copies the event into the chosen account and opens the copy", async () => {
    const user = userEvent.setup();
    const { sent } = await openShared({ data: record });
    expect(await screen.findByText("Sam Ortiz shared this event with you")).toBeVisible();
    expect(screen.getByRole("heading", { name: "Book club" })).toBeVisible();
    expect(screen.getByText(/^Monday, March 2 · 7:00\sPM – 8:30\sPM$/)).toBeVisible();
    expect(screen.getByText("Library")).toBeVisible();
    expect(await screen.findByRole("radio", { name: "a1@example.com" })).toBeChecked();
    await user.click(screen.getByRole("radio", { name: "a2@example.com" }));
    await user.click(screen.getByRole("button", { name: "Add to my calendar" }));
    await waitFor(() => expect(location()).toHaveTextContent("/events/40"));
    expect(changes(sent)).toEqual([
      {
        call: "POST me/shared-events/a%2Fb%20c/copy",
        body: { calendar_account_id: 2, timezone: "America/Mexico_City" },
      },
    ]);
    expect(shownToasts).toContainEqual({ label: "The event was added to your calendar", variant: "success" });
  });

  it("stays on the page with the error when the copy fails", async () => {
    const user = userEvent.setup();
    await openShared({ data: record }, writable, { status: 500 });
    await user.click(await screen.findByRole("button", { name: "Add to my calendar" }));
    await waitFor(() => expect(shownToasts).toHaveLength(1));
    expect(shownToasts[0]!.variant).toBe("danger");
    expect(location()).toHaveTextContent("/e/a%2Fb%20c");
  });

  it("shows the user's own event as that event's page", async () => {
    const own = makeEvent({ id: 9 });
    await openShared({ data: { ...record, own_event: own } });
    await waitFor(() => expect(location()).toHaveTextContent("/events/9"));
    expect(JSON.parse(location().dataset.state!)).toEqual({ event: own });
  });

  it.each([
    [
      "a guest, whatever accounts they have",
      { ...record, invited: true },
      writable,
      "You are already invited.",
    ],
    [
      "a user with only paused, failing, phone and subscribed accounts",
      record,
      [
        account(1, { paused: true }),
        account(2, { sync_error: true }),
        account(3, { provider: "device" }),
        account(4, { provider: "ics" }),
      ],
      "Connect a Google or Outlook account to add it.",
    ],
  ])("offers no copy to %s", async (_name, shared, accounts, text) => {
    await openShared({ data: shared }, accounts);
    expect(await screen.findByText(new RegExp(text))).toBeVisible();
    await waitFor(() => expect(screen.queryByLabelText("Loading…")).not.toBeInTheDocument());
    expect(screen.queryByRole("button", { name: "Add to my calendar" })).not.toBeInTheDocument();
  });

  it.each([
    ["a link the service no longer knows", { status: 404 }, "whoever shared it stopped sharing it", false],
    ["an empty answer", { data: null }, "whoever shared it stopped sharing it", false],
    ["a failed request", { status: 503 }, "We couldn't load this event.", true],
  ] as const)("says what went wrong with %s", async (_name, answer, text, retry) => {
    await openShared(answer);
    expect(await screen.findByText(new RegExp(text))).toBeVisible();
    expect(screen.getByRole("heading", { name: "Shared event" })).toBeVisible();
    expect(screen.queryAllByRole("button", { name: "Try again" })).toHaveLength(retry ? 1 : 0);
  });
});
