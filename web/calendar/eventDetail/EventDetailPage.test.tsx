import { screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { shownToasts } from "@/test/toastRecorder";
import type { CalendarEvent, EventDetailsRecord } from "@/calendar/model/records";
import { makeDetails, makeEvent } from "@/test/calendarFixtures";
import { setSystemZone, setTestLanguage } from "@/test/calendarI18n";
import { changes, renderCalendarPage, type Service } from "@/test/calendarPages";
import { EventDetailRoute } from "./EventDetailPage";

vi.mock("@/core/toast", () => import("@/test/toastRecorder"));

beforeAll(async () => {
  setSystemZone("America/Mexico_City");
  await setTestLanguage("en-US");
});
beforeEach(() => {
  shownToasts.length = 0;
});

function openPage(
  event: CalendarEvent | null,
  details: EventDetailsRecord | null,
  extra: Service = () => undefined,
) {
  return renderCalendarPage(<EventDetailRoute />, {
    path: `/events/${event?.id ?? 7}`,
    pattern: "/events/:id",
    state: event ? { event } : null,
    user: { notifications: { reminder_minutes: [10], briefing_push: false, briefing_email: false } },
    service: (request) => {
      const answer = extra(request);
      if (answer !== undefined) return answer;
      if (event && request.path === `me/events/${event.id}/details`)
        return details ? { data: details } : { status: 500 };
      return undefined;
    },
  });
}

const location = () => screen.getByTestId("location");
const question = async () => within(await screen.findByRole("alertdialog"));

// Pointer-driven flows take a few hundred milliseconds alone and far more on a loaded machine.
describe("the event page", { timeout: 20_000 }, () => {
  it("without an event in the route state shows the calendars instead", async () => {
    await openPage(null, null);
    await waitFor(() => expect(location()).toHaveTextContent("/calendars"));
  });

  it.each([
    ["the organiser", makeEvent(), makeDetails({ my_response: null }), null],
    [
      "a guest of a phone event",
      makeEvent({ account: { ...makeEvent().account, provider: "device" } }),
      null,
      null,
    ],
    ["a pending guest", makeEvent(), makeDetails({ my_response: "pending" }), []],
    ["a guest who said maybe", makeEvent(), makeDetails({ my_response: "tentative" }), ["Maybe"]],
  ] as const)("%s", async (_name, event, details, pressed) => {
    const { sent } = await openPage(event, details);
    await screen.findByRole("heading", { name: "Planning" });
    if (event.account.provider === "device") {
      expect(screen.getByText("Phone events are changed in the phone's calendar app.")).toBeVisible();
      expect(sent.some((r) => r.path.endsWith("/details"))).toBe(false);
      expect(screen.queryByRole("button", { name: "Delete event" })).not.toBeInTheDocument();
    } else {
      await screen.findByText("Bo");
    }
    if (pressed === null) {
      expect(screen.queryByText("Will you attend?")).not.toBeInTheDocument();
      return;
    }
    await screen.findByText("Will you attend?");
    const buttons = ["Yes", "Maybe", "No"].map((name) => screen.getByRole("button", { name }));
    expect(
      buttons.filter((b) => b.getAttribute("aria-pressed") === "true").map((b) => b.textContent),
    ).toEqual(pressed);
  });

  it("sends an answer with its message trimmed, and the same answer again only with a message", async () => {
    const user = userEvent.setup();
    const { sent } = await openPage(makeEvent(), makeDetails({ my_response: "accepted" }));
    await user.click(await screen.findByRole("button", { name: "Yes" }));
    expect(changes(sent)).toEqual([]);
    await user.type(screen.getByLabelText("Add a message"), "  See you  ");
    await user.click(screen.getByRole("button", { name: "Yes" }));
    await waitFor(() => expect(changes(sent)).toHaveLength(1));
    expect(changes(sent)[0]).toEqual({
      call: "POST me/events/7/response",
      body: { response: "accepted", comment: "See you" },
    });
    await waitFor(() =>
      expect(shownToasts).toContainEqual({ label: "You answered: Yes", variant: "success" }),
    );
    expect(screen.getByLabelText("Add a message")).toHaveValue("");
  });

  it.each([
    ["a single event", false, "Decline", undefined],
    ["one occurrence of a series", true, "Only this event", "this"],
    ["a whole series", true, "All events in the series", "series"],
  ] as const)("declines %s after asking, then steps back", async (_name, recurring, button, scope) => {
    const user = userEvent.setup();
    const { sent } = await openPage(makeEvent({ recurring }), makeDetails({ my_response: "pending" }));
    await user.click(await screen.findByRole("button", { name: "No" }));
    const dialog = await question();
    expect(dialog.getByRole("heading", { name: "Decline “Planning”?" })).toBeVisible();
    expect(dialog.getByText(/It will be removed from your calendar\./)).toBeVisible();
    await user.click(dialog.getByRole("button", { name: button }));
    await waitFor(() => expect(changes(sent)).toHaveLength(1));
    expect(changes(sent)[0]!.body).toEqual({ response: "declined", ...(scope ? { scope } : {}) });
    await waitFor(() => expect(location()).toHaveTextContent("/previous"));
  });

  it("cancelling the decline sends nothing and stays", async () => {
    const user = userEvent.setup();
    const { sent } = await openPage(makeEvent(), makeDetails({ my_response: "pending" }));
    await user.click(await screen.findByRole("button", { name: "No" }));
    await user.click((await question()).getByRole("button", { name: "Cancel" }));
    expect(changes(sent)).toEqual([]);
    expect(location()).toHaveTextContent("/events/7");
  });

  it.each([
    ["a single event", false, "Delete event", {}],
    ["a whole series", true, "All events in the series", { scope: "series" }],
  ] as const)("deletes %s after asking, then steps back", async (_name, recurring, button, query) => {
    const user = userEvent.setup();
    const { sent } = await openPage(makeEvent({ recurring }), makeDetails({ my_response: null }));
    await user.click(await screen.findByRole("button", { name: "Delete event" }));
    const dialog = within(await screen.findByRole("dialog"));
    expect(dialog.getByRole("heading", { name: "Delete “Planning”?" })).toBeVisible();
    await user.click(dialog.getByRole("button", { name: button }));
    await waitFor(() => expect(location()).toHaveTextContent("/previous"));
    expect(sent.filter((r) => r.method === "DELETE")).toEqual([
      expect.objectContaining({ path: "me/events/7", query }),
    ]);
  });

  describe("sharing", () => {
    function clipboard(fails = false) {
      const writeText = vi.fn(() => (fails ? Promise.reject(new Error("denied")) : Promise.resolve()));
      Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
      return writeText;
    }

    it("copies an existing link without asking the service, then stops sharing after a question", async () => {
      const user = userEvent.setup();
      const writeText = clipboard();
      const event = makeEvent({ share_url: "https://tembrio.example/e/abc" });
      const { sent } = await openPage(event, makeDetails());
      await user.click(await screen.findByRole("button", { name: "Share" }));
      await waitFor(() => expect(writeText).toHaveBeenCalledTimes(1));
      const [title, when, url] = (writeText.mock.calls[0] as unknown as [string])[0].split("\n");
      expect([title, url]).toEqual(["Planning", "https://tembrio.example/e/abc"]);
      expect(when?.replace(/[\u202f\u00a0]/g, " ")).toBe("Tuesday, March 3 · 10:00 AM – 11:00 AM");
      expect(changes(sent)).toEqual([]);
      expect(shownToasts).toContainEqual({
        label: "Link copied: paste it wherever you want to share it.",
        variant: "success",
      });
      await user.click(screen.getByRole("button", { name: "Stop sharing" }));
      await user.click((await question()).getByRole("button", { name: "Stop sharing" }));
      await waitFor(() =>
        expect(changes(sent)).toEqual([{ call: "DELETE me/events/7/share", body: undefined }]),
      );
      await waitFor(() => expect(screen.queryByText(/Anyone with the link/)).not.toBeInTheDocument());
    });

    it.each([
      [
        "a new link",
        { data: makeEvent({ share_url: "https://tembrio.example/e/new" }) },
        false,
        "Link copied: paste it wherever you want to share it.",
      ],
      [
        "an answer without a link",
        { data: makeEvent() },
        false,
        "The service gave no link for this event. Please try again.",
      ],
      [
        "a failing clipboard",
        { data: makeEvent({ share_url: "https://tembrio.example/e/new" }) },
        true,
        "Something went wrong. Please try again.",
      ],
    ] as const)("says how sharing went with %s", async (_name, answer, clipboardFails, toast) => {
      const user = userEvent.setup();
      clipboard(clipboardFails);
      const { sent } = await openPage(makeEvent(), makeDetails(), (r) =>
        r.path === "me/events/7/share" ? answer : undefined,
      );
      await user.click(await screen.findByRole("button", { name: "Share" }));
      await waitFor(() => expect(shownToasts.map((t) => t.label)).toEqual([toast]));
      expect(changes(sent).map((c) => c.call)).toEqual(["POST me/events/7/share"]);
    });
  });

  describe("reminders", () => {
    it("an all-day event without its own list has none, and a custom list starts empty", async () => {
      const user = userEvent.setup();
      await openPage(
        makeEvent({ all_day: true, starts_at: "2026-03-03", ends_at: "2026-03-04" }),
        makeDetails(),
      );
      expect(await screen.findByText("No reminders for this event.")).toBeVisible();
      await user.click(screen.getByRole("button", { name: "Change" }));
      const dialog = within(await screen.findByRole("dialog"));
      await user.click(dialog.getByRole("radio", { name: "Custom for this event" }));
      expect(dialog.getByText("No reminders for this event.")).toBeVisible();
    });

    it("a repeating event asks first; cancelling keeps the dialog, the series sends series true", async () => {
      const user = userEvent.setup();
      const event = makeEvent({ recurring: true });
      const { sent } = await openPage(event, makeDetails(), (r) =>
        r.path === "me/events/7/reminders" ? { data: { ...event, reminder_minutes: [60] } } : undefined,
      );
      expect(await screen.findByText(/10 min before/)).toBeVisible();
      await user.click(screen.getByRole("button", { name: "Change" }));
      const dialog = within(await screen.findByRole("dialog", { name: "Reminders for this event" }));
      await user.click(dialog.getByRole("radio", { name: "Custom for this event" }));
      await user.click(dialog.getByRole("button", { name: /^Remove/ }));
      await user.click(dialog.getByRole("button", { name: "1 hour" }));
      await user.click(dialog.getByRole("button", { name: "Add" }));
      await user.click(dialog.getByRole("button", { name: "Save reminders" }));
      await user.click((await question()).getByRole("button", { name: "Cancel" }));
      expect(changes(sent)).toEqual([]);
      expect(screen.getByRole("dialog", { name: "Reminders for this event" })).toBeVisible();
      await user.click(dialog.getByRole("button", { name: "Save reminders" }));
      await user.click((await question()).getByRole("button", { name: "All events in the series" }));
      await waitFor(() =>
        expect(changes(sent)).toEqual([
          { call: "PUT me/events/7/reminders", body: { reminder_minutes: [60], series: true } },
        ]),
      );
      await waitFor(() =>
        expect(screen.queryByRole("dialog", { name: "Reminders for this event" })).not.toBeInTheDocument(),
      );
      expect(screen.getByText(/1 h before/)).toBeVisible();
      expect(shownToasts).toContainEqual({ label: "Reminders saved.", variant: "success" });
    });

    it("a failed save keeps the dialog and its draft", async () => {
      const user = userEvent.setup();
      await openPage(makeEvent(), makeDetails(), (r) =>
        r.path === "me/events/7/reminders" ? { status: 500 } : undefined,
      );
      await user.click(await screen.findByRole("button", { name: "Change" }));
      const dialog = within(await screen.findByRole("dialog", { name: "Reminders for this event" }));
      await user.click(dialog.getByRole("radio", { name: "Custom for this event" }));
      await user.click(dialog.getByRole("button", { name: "Save reminders" }));
      await waitFor(() =>
        expect(shownToasts).toContainEqual({ label: "We couldn't save the reminders.", variant: "danger" }),
      );
      expect(dialog.getByRole("radio", { name: "Custom for this event" })).toBeChecked();
    });
  });
});
