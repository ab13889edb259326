import { screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import type { CalendarEvent } from "@/calendar";
import { shownToasts } from "@/test/toastRecorder";
import { makeEvent } from "@/test/calendarFixtures";
import { setSystemZone, setTestLanguage } from "@/test/calendarI18n";
import { changes, renderCalendarPage, type ServiceAnswer } from "@/test/calendarPages";
import type { ReviewResult } from "./api";
import { ReviewPage } from "./ReviewPage";

vi.mock("@/core/toast", () => import("@/test/toastRecorder"));

beforeAll(async () => {
  setSystemZone("America/Mexico_City");
  await setTestLanguage("en-US");
});
beforeEach(() => void (shownToasts.length = 0));

const google = { id: 1, email: "ana@gmail.example", provider: "google", color: "#4f8fe8" } as const;
const outlook = { id: 2, email: "ana@work.example", provider: "microsoft", color: "#e85d4f" } as const;
const phone = { id: 3, email: "Phone", provider: "device", color: "#7a7a7a" } as const;
const inGoogle = makeEvent({ id: 11, title: "Partner sync", account: google, is_organizer: true });
const inOutlook = makeEvent({ id: 12, title: "Partner sync", account: outlook, is_organizer: false });

const guestsRefusal = {
  status: 422,
  body: {
    errors: [{ title: "Invalid", detail: "This copy has 2 guests.", source: { pointer: "/confirm" } }],
  },
};

function openReview(review: ReviewResult | { status: number }, merge: ServiceAnswer[] = []) {
  return renderCalendarPage(<ReviewPage />, {
    path: "/review",
    pattern: "/review",
    state: null,
    service: (r) => {
      if (r.path === "me/events/review") return "status" in review ? review : { data: review };
      if (r.path.endsWith("/merge")) return merge.shift() ?? { data: { kept_id: 0 } };
      return undefined;
    },
  });
}
const question = async () => within(await screen.findByRole("alertdialog"));
const press = async (name: string) => {
  const dialog = await question();
  await userEvent.click(dialog.getByRole("button", { name }));
};
const duplicate = (events: [CalendarEvent, CalendarEvent], keep_id: number): ReviewResult => ({
  duplicates: [{ events, keep_id }],
  conflicts: [],
});

describe("merging a duplicate", () => {
  it("asks which copy to keep, the proposed one first, then deletes the other at its provider", async () => {
    const { sent } = await openReview(duplicate([inGoogle, inOutlook], inOutlook.id));
    expect(await screen.findByRole("heading", { name: "1 possible duplicate" })).toBeVisible();
    await userEvent.click(screen.getByRole("button", { name: "Merge" }));
    const keep = await question();
    expect(keep.getByRole("heading", { name: "Which copy of “Partner sync” do you keep?" })).toBeVisible();
    expect(keep.getAllByRole("button").map((b) => b.textContent)).toEqual([
      "Cancel",
      "The one in ana@work.example",
      "The one in ana@gmail.example",
    ]);
    await press("The one in ana@work.example");
    const mode = await question();
    expect(
      mode.getByText(
        "You can delete it from Google (ana@gmail.example) without notifying anyone, or hide it here only and leave it as it is in Google.",
      ),
    ).toBeVisible();
    await press("Delete from Google");
    await waitFor(() =>
      expect(changes(sent)).toEqual([
        { call: "POST me/events/11/merge", body: { keep_id: 12, mode: "delete", confirm: false } },
      ]),
    );
    await waitFor(() =>
      expect(shownToasts).toContainEqual({ label: "Done: one copy left.", variant: "success" }),
    );
  });

  it("offers only hiding a copy in a phone calendar", async () => {
    const onPhone = makeEvent({ id: 13, title: "Partner sync", account: phone });
    const { sent } = await openReview(duplicate([inGoogle, onPhone], inGoogle.id));
    await userEvent.click(await screen.findByRole("button", { name: "Merge" }));
    await press("The one in ana@gmail.example");
    const mode = await question();
    expect(mode.getByText(/Phone calendars are read only here: the copy in Phone/)).toBeVisible();
    expect(mode.getAllByRole("button").map((b) => b.textContent)).toEqual(["Cancel", "Hide here only"]);
    await press("Hide here only");
    await waitFor(() =>
      expect(changes(sent)).toEqual([
        { call: "POST me/events/13/merge", body: { keep_id: 11, mode: "hide", confirm: false } },
      ]),
    );
  });

  it.each([
    ["deleting", "Delete from Outlook", "Delete and cancel", "delete"],
    ["hiding", "Hide here only", "Hide here only", "hide"],
  ] as const)(
    "after a refused %s only confirms that choice for the guests, and sends it confirmed",
    async (_name, first, answer, mode) => {
      const { sent } = await openReview(duplicate([inGoogle, inOutlook], inGoogle.id), [
        guestsRefusal,
        guestsRefusal,
      ]);
      await userEvent.click(await screen.findByRole("button", { name: "Merge" }));
      await press("The one in ana@gmail.example");
      await press(first);
      const guests = await question();
      expect(guests.getByRole("heading", { name: "This copy has guests" })).toBeVisible();
      expect(guests.getByText("This copy has 2 guests.")).toBeVisible();
      // Hiding or deleting was the question before: it is not asked again.
      expect(guests.getAllByRole("button").map((b) => b.textContent)).toEqual(["Cancel", answer]);
      await press(answer);
      await waitFor(() => expect(changes(sent)).toHaveLength(2));
      expect(changes(sent)[1]).toEqual({
        call: "POST me/events/12/merge",
        body: { keep_id: 11, mode, confirm: true },
      });
      // the confirmed request refused again is an error, not a new question
      await waitFor(() => expect(shownToasts.map((t) => t.variant)).toEqual(["danger"]));
      expect(screen.queryByRole("alertdialog")).not.toBeInTheDocument();
    },
  );

  it("marks a pair as not a duplicate", async () => {
    const { sent } = await openReview(duplicate([inGoogle, inOutlook], inGoogle.id));
    await userEvent.click(await screen.findByRole("button", { name: "Not a duplicate" }));
    await waitFor(() =>
      expect(changes(sent)).toEqual([
        { call: "POST me/events/review/dismiss", body: { event_ids: [11, 12] } },
      ]),
    );
    await waitFor(() =>
      expect(shownToasts).toContainEqual({
        label: "Got it: we won't offer them as duplicates again.",
        variant: "success",
      }),
    );
  });
});

describe("conflicts", () => {
  const organised = makeEvent({ id: 21, title: "Budget check-in", account: google, is_organizer: true });
  const invited = makeEvent({
    id: 22,
    title: "Hiring sync",
    account: outlook,
    is_organizer: false,
    recurring: true,
    starts_at: "2026-03-03T16:30:00.000Z",
    ends_at: "2026-03-03T17:30:00.000Z",
  });
  const subscribed = makeEvent({ id: 23, title: "Holiday talk", account: { ...phone, provider: "ics" } });
  const review: ReviewResult = {
    duplicates: [],
    conflicts: [
      { events: [organised, invited], overlap_minutes: 30 },
      { events: [organised, subscribed], overlap_minutes: 90 },
    ],
  };
  const row = (card: HTMLElement, title: string) =>
    within(within(card).getByText(title).closest<HTMLElement>("[data-review-event]")!);

  it("offers each event what its user may do with it", async () => {
    await openReview(review);
    expect(await screen.findByRole("heading", { name: "2 conflicts" })).toBeVisible();
    const [first, second] = document.querySelectorAll<HTMLElement>('[data-review-pair="conflict"]');
    expect(within(first!).getByText("Overlap: 30 min")).toBeVisible();
    expect(within(second!).getByText("Overlap: 1 h 30 min")).toBeVisible();
    const names = (card: HTMLElement, title: string) =>
      row(card, title)
        .getAllByRole("button")
        .map((b) => b.textContent);
    expect(names(first!, "Budget check-in")).toEqual(["Open", "Move"]);
    expect(within(first!).getByText("You organize")).toBeVisible();
    expect(names(first!, "Hiring sync")).toEqual(["Open", "Move", "Decline"]);
    expect(names(second!, "Holiday talk")).toEqual(["Open"]);
    expect(within(first!).getByText(/Tue, Mar 3 · 10:30\sAM – 11:30\sAM/)).toBeVisible();
  });

  it("declines one occurrence of a series after asking which", async () => {
    const { sent } = await openReview(review);
    await screen.findByRole("heading", { name: "2 conflicts" });
    const [first] = document.querySelectorAll<HTMLElement>('[data-review-pair="conflict"]');
    await userEvent.click(row(first!, "Hiring sync").getByRole("button", { name: "Decline" }));
    await press("Only this event");
    await waitFor(() =>
      expect(changes(sent)).toEqual([
        { call: "POST me/events/22/response", body: { response: "declined", scope: "this" } },
      ]),
    );
    await waitFor(() =>
      expect(shownToasts).toContainEqual({ label: "You declined “Hiring sync”.", variant: "success" }),
    );
  });

  it("opens and moves an event with it as the route state", async () => {
    await openReview(review);
    await screen.findByRole("heading", { name: "2 conflicts" });
    const [first] = document.querySelectorAll<HTMLElement>('[data-review-pair="conflict"]');
    await userEvent.click(row(first!, "Hiring sync").getByRole("button", { name: "Move" }));
    await waitFor(() => expect(screen.getByTestId("location")).toHaveTextContent("/events/new"));
    expect(JSON.parse(screen.getByTestId("location").dataset.state!)).toEqual({ event: invited });
  });
});

describe("the review page", () => {
  it.each([
    ["nothing to review", { duplicates: [], conflicts: [] }, "All clear"],
    [
      "a failed load",
      { status: 500 },
      "The server couldn't complete the request. Please try again in a moment.",
    ],
  ])("with %s says so", async (_name, review, text) => {
    await openReview(review);
    expect(await screen.findByText(text)).toBeVisible();
    expect(screen.getByText("The next 7 days, today included, across all your accounts.")).toBeVisible();
  });
});
