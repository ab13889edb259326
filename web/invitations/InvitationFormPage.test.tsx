import { screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import type { BookingLink } from "@/booking";
import type { CalendarAccount } from "@/accounts";
import { shownToasts } from "@/test/toastRecorder";
import { setSystemZone, setTestLanguage } from "@/test/calendarI18n";
import { changes, renderCalendarPage, type ServiceAnswer } from "@/test/calendarPages";
import { InvitationFormPage } from "./InvitationFormPage";

vi.mock("@/core/toast", () => import("@/test/toastRecorder"));

beforeAll(async () => {
  setSystemZone("America/Mexico_City");
  await setTestLanguage("en-US");
});
// Only the clock is faked: the form's own timers and the user's typing run as usual.
beforeEach(() => {
  shownToasts.length = 0;
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(new Date("2026-03-10T15:00:00Z"));
});
afterEach(() => void vi.useRealTimers());

const account = (id: number, provider: CalendarAccount["provider"], email: string): CalendarAccount => ({
  id,
  provider,
  email,
  color: "#4f8fe8",
  sync_error: false,
  last_synced_at: null,
  paused: false,
});
const link = (id: number, title: string, calendar_account_id: number) =>
  ({ id, title, duration_minutes: 30, calendar_account_id, active: true, bookable: true }) as BookingLink;
// Thursday 12th 09:00-12:00 and Friday 13th 09:00 in Mexico City
const slots = [15, 16, 17, 18, 19, 20, 21]
  .map((hour) => `2026-03-12T${hour}:00:00.000Z`)
  .concat("2026-03-13T15:00:00.000Z")
  .map((starts_at) => ({ starts_at }));

function openForm(
  accounts: CalendarAccount[],
  links = [link(5, "Intro call", 1)],
  suggestions: () => ServiceAnswer = () => ({ data: { slots } }),
) {
  return renderCalendarPage(<InvitationFormPage />, {
    path: "/booking/invitations/new",
    pattern: "/booking/invitations/new",
    state: null,
    service: (r) => {
      if (r.path === "me/booking-links") return { data: links };
      if (r.path === "me/calendar-accounts") return { data: accounts };
      if (r.path === "me/invitations/suggestions") return suggestions();
      if (r.path === "me/invitations" && r.method === "POST")
        return { data: { id: 9, needs_reconnect: false } };
      return undefined;
    },
  });
}
const sendButton = () => screen.getByRole("button", { name: "Send invitation" });
const chip = (name: string, day = "Thu, Mar 12") =>
  within(screen.getByRole("group", { name: day })).getByRole("checkbox", { name: `${name}, ${day}` });

describe("the invitation form", { timeout: 45_000 }, () => {
  it("sends six picked times to valid guests, without a sender when only iCloud is connected", async () => {
    const { sent } = await openForm([account(2, "icloud", "ana@icloud.example")]);
    await screen.findByRole("group", { name: "Fri, Mar 13" });
    expect(screen.getByText("Pick at least 2 times.")).toBeVisible();
    for (const time of ["9:00 AM", "10:00 AM", "11:00 AM", "12:00 PM", "1:00 PM"])
      await userEvent.click(chip(time));
    await userEvent.click(chip("9:00 AM", "Fri, Mar 13"));
    expect(screen.getByText("6 times picked")).toBeVisible();
    expect(chip("2:00 PM")).toBeDisabled();
    expect(screen.getByRole("button", { name: "Add another time" })).toBeDisabled();
    expect(screen.queryByText("Send from")).toBeNull();

    const guests = screen.getByRole("textbox", { name: "Guests" });
    await userEvent.type(guests, "ana@example.com, bo");
    // the address being typed is not reported yet, but it still blocks sending
    expect(screen.queryByText(/Check these addresses/)).toBeNull();
    expect(sendButton()).toBeDisabled();
    await userEvent.type(guests, "@example.com, ANA@example.com");
    expect(sendButton()).toBeEnabled();

    await userEvent.click(sendButton());
    // the request and the page change take a while on a loaded machine
    await waitFor(() => expect(screen.getByTestId("location")).toHaveTextContent("/booking/invitations/9"), {
      timeout: 5000,
    });
    expect(changes(sent)).toEqual([
      {
        call: "POST me/invitations",
        body: {
          booking_link_id: 5,
          calendar_account_id: null,
          guests: [{ email: "ana@example.com" }, { email: "bo@example.com" }],
          message: null,
          options: [...slots.slice(0, 5), slots[7]!].map((s) => s.starts_at),
          title: null,
        },
      },
    ]);
    expect(shownToasts).toEqual([{ label: "Invitation", variant: "success" }]);
  });

  it("says the suggested times could not load, and shows them after Try again", async () => {
    let failing = true;
    await openForm([account(1, "google", "ana@gmail.example")], undefined, () =>
      failing ? { status: 500 } : { data: { slots } },
    );
    expect(await screen.findByText("This could not be loaded.")).toBeVisible();
    failing = false;
    await userEvent.click(screen.getByRole("button", { name: "Try again" }));
    expect(await screen.findByRole("group", { name: "Thu, Mar 12" })).toBeVisible();
    expect(chip("9:00 AM")).not.toBeChecked();
  });

  it("catches a picked time that passed while the form sat idle, before sending", async () => {
    const { sent } = await openForm([account(1, "google", "ana@gmail.example")]);
    await screen.findByRole("group", { name: "Thu, Mar 12" });
    await userEvent.click(chip("10:00 AM"));
    await userEvent.click(chip("11:00 AM"));
    await userEvent.type(screen.getByRole("textbox", { name: "Guests" }), "bo@example.com");
    expect(sendButton()).toBeEnabled();

    vi.setSystemTime(new Date("2026-03-12T16:00:00Z"));
    await userEvent.click(sendButton());
    expect(await screen.findByText("That time has passed.")).toBeVisible();
    expect(sendButton()).toBeDisabled();
    expect(changes(sent)).toEqual([]);
  });

  it("defaults the sender to the link's account and starts over when the link changes", async () => {
    const accounts = [account(1, "google", "ana@gmail.example"), account(3, "microsoft", "ana@work.example")];
    await openForm(accounts, [link(5, "Intro call", 3), link(6, "Deep dive", 3)]);
    const outlook = await screen.findByRole("radio", { name: "ana@work.example" });
    expect(outlook).toBeChecked();
    expect(screen.getByText("With Outlook, the email comes from your mailbox.")).toBeVisible();
    await userEvent.click(screen.getByRole("radio", { name: "ana@gmail.example" }));
    await userEvent.click(await screen.findByRole("checkbox", { name: "10:00 AM, Thu, Mar 12" }));
    expect(screen.getByText("1 time picked")).toBeVisible();

    await userEvent.click(screen.getByRole("radio", { name: "Deep dive · 30 min" }));
    expect(screen.getByRole("radio", { name: "Deep dive · 30 min" })).toBeChecked();
    expect(screen.getByText("0 times picked")).toBeVisible();
    expect(screen.getByRole("radio", { name: "ana@work.example" })).toBeChecked();
  });
});
