import { screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import type { Invitation } from "./api";
import { shownToasts } from "@/test/toastRecorder";
import { setSystemZone, setTestLanguage } from "@/test/calendarI18n";
import { changes, renderCalendarPage, type ServiceAnswer } from "@/test/calendarPages";
import { InvitationDetailPage } from "./InvitationDetailPage";

vi.mock("@/core/toast", () => import("@/test/toastRecorder"));

beforeAll(async () => {
  setSystemZone("America/Mexico_City");
  await setTestLanguage("en-US");
});
beforeEach(() => void (shownToasts.length = 0));

const poll = (changes: Partial<Invitation> = {}): Invitation => ({
  id: 7,
  title: "Kick-off",
  state: "ready",
  status: "open",
  booking_link: { title: "30 min call" },
  options: [
    { id: 71, starts_at: "2026-03-12T16:00:00Z", ends_at: "2026-03-12T16:30:00Z", votes: 2, voters: [] },
    { id: 72, starts_at: "2026-03-13T16:00:00Z", ends_at: "2026-03-13T16:30:00Z", votes: 1, voters: [] },
  ],
  suggested_option_id: 71,
  confirmed_option_id: null,
  calendar_event_id: null,
  guests: [
    { id: 1, name: "Ana", email: "ana@example.com", responded_at: "2026-03-10T10:00:00Z", none_work: false },
    { id: 2, name: null, email: "bo@example.com", responded_at: null, none_work: false },
  ],
  responded_count: 1,
  guests_count: 2,
  sender_account: { email: "alex@example.com" },
  sent_via: "mail",
  needs_reconnect: false,
  message: null,
  ...changes,
});

const refusal = {
  status: 422,
  body: {
    errors: [
      {
        title: "Some fields need a change.",
        detail: "Not everyone can make this time: bo.",
        source: { pointer: "/option_id" },
      },
    ],
  },
};

function openDetail(invitation: Invitation, confirms: ServiceAnswer[] = [], path = "/booking/invitations/7") {
  return renderCalendarPage(<InvitationDetailPage />, {
    path,
    pattern: "/booking/invitations/:id",
    state: null,
    service: (r) => {
      if (r.path === "me/invitations/7") return { data: invitation };
      if (r.path.endsWith("/confirm")) return confirms.shift() ?? { data: invitation };
      return undefined;
    },
  });
}
const fridayOption = "Confirm Friday, March 13 · 10:00 AM – 10:30 AM";

describe("confirming a time", () => {
  it("asks once after a 422 and sends the forced request, whose failure goes to a toast", async () => {
    const { sent } = await openDetail(poll(), [refusal, { status: 422, body: refusal.body }]);
    await userEvent.click(await screen.findByRole("button", { name: fridayOption }));
    const question = within(await screen.findByRole("alertdialog"));
    expect(question.getByRole("heading", { name: "Confirm anyway?" })).toBeVisible();
    expect(question.getByText("Not everyone can make this time: bo.")).toBeVisible();
    await userEvent.click(question.getByRole("button", { name: "Confirm anyway" }));
    await waitFor(() =>
      expect(shownToasts).toEqual([{ label: "Not everyone can make this time: bo.", variant: "danger" }]),
    );
    expect(changes(sent)).toEqual([
      { call: "POST me/invitations/7/confirm", body: { option_id: 72 } },
      { call: "POST me/invitations/7/confirm", body: { option_id: 72, force: true } },
    ]);
    expect(screen.queryByRole("alertdialog")).toBeNull();
  });

  it("leaves the poll as it was when the question is cancelled, and confirms the suggestion", async () => {
    const { sent } = await openDetail(poll(), [refusal]);
    await userEvent.click(await screen.findByRole("button", { name: fridayOption }));
    await userEvent.click(
      within(await screen.findByRole("alertdialog")).getByRole("button", { name: "Cancel" }),
    );
    expect(changes(sent)).toHaveLength(1);

    expect(screen.getByText("Works for everyone")).toBeVisible();
    // the suggestion card's button; each option's own is named with its time
    await userEvent.click(screen.getByRole("button", { name: "Confirm" }));
    await waitFor(() =>
      expect(shownToasts).toContainEqual({
        label: "Invitation scheduled. It's in your calendar.",
        variant: "success",
      }),
    );
    expect(changes(sent)[1]).toEqual({ call: "POST me/invitations/7/confirm", body: { option_id: 71 } });
  });

  it.each([
    ["scheduled", poll({ state: "scheduled", status: "closed", confirmed_option_id: 71 })],
    ["cancelled", poll({ state: "cancelled", status: "closed" })],
  ])("offers no confirm, suggestion or cancel on a %s poll", async (_state, closed) => {
    await openDetail(closed);
    await screen.findByRole("heading", { name: "Kick-off" });
    expect(screen.queryByRole("button", { name: /^Confirm/ })).toBeNull();
    expect(screen.queryByRole("button", { name: "Cancel invitation" })).toBeNull();
    expect(screen.queryByText("Works for everyone")).toBeNull();
  });

  it("says an address whose id is not a number finds no invitation, and asks nothing", async () => {
    const { sent } = await openDetail(poll(), [], "/booking/invitations/abc");
    expect(await screen.findByText("This invitation can't be found.")).toBeVisible();
    expect(screen.queryByRole("status", { name: "Loading…" })).toBeNull();
    expect(sent.filter((r) => r.path.startsWith("me/invitations"))).toEqual([]);
  });
});
