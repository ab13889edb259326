import { act, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { shownToasts } from "@/test/toastRecorder";
import type { CalendarAccount } from "@/accounts";
import { makeDetails, makeEvent } from "@/test/calendarFixtures";
import { setSystemZone, setTestLanguage } from "@/test/calendarI18n";
import { changes, renderCalendarPage, type Service } from "@/test/calendarPages";
import { EventFormPage } from "./EventFormPage";

vi.mock("@/core/toast", () => import("@/test/toastRecorder"));

beforeAll(async () => {
  setSystemZone("America/Mexico_City");
  await setTestLanguage("en-US");
});
beforeEach(() => {
  shownToasts.length = 0;
});

const account = (id: number, provider: CalendarAccount["provider"], email: string): CalendarAccount => ({
  id,
  provider,
  email,
  color: "#4f8fe8",
  sync_error: false,
  last_synced_at: null,
  paused: false,
});
const accounts = [
  account(1, "google", "ana@example.com"),
  account(2, "icloud", "ana@icloud.example"),
  account(3, "microsoft", "ana@contoso.example"),
];

function service(extra: Service = () => undefined): Service {
  return (request) => {
    const answer = extra(request);
    if (answer !== undefined) return answer;
    if (request.path === "me/calendar-accounts") return { data: accounts };
    if (request.path === "me/events" && request.method === "GET") return { data: [] };
    if (request.path === "me/contacts") return { data: [] };
    return undefined;
  };
}

function openForm(state: unknown, extra?: Service) {
  return renderCalendarPage(<EventFormPage />, {
    path: "/events/new",
    pattern: "/events/new",
    state,
    service: service(extra),
  });
}

const newEvent = { start: "2026-03-03T16:00:00.000Z" };
const saveButton = () => screen.getByRole("button", { name: "Create event" });

// Pointer-driven flows take a few hundred milliseconds alone and far more on a loaded machine.
describe("the event form", { timeout: 45_000 }, () => {
  it("blocks saving on an address being typed, and reports it once a separator follows", async () => {
    const user = userEvent.setup();
    const { sent } = await openForm(newEvent);
    await user.click(await screen.findByLabelText(/^Title/));
    await user.paste("Planning");
    await screen.findByRole("radio", { name: "ana@example.com" });
    expect(saveButton()).toBeEnabled();
    const guests = screen.getByLabelText("Guests");
    await user.click(guests);
    await user.paste("bo@example.com, cy@mail");
    expect(screen.queryByText(/Check these emails/)).not.toBeInTheDocument();
    expect(saveButton()).toBeDisabled();
    // Enter saves only what could be saved with the button
    await user.type(guests, "{Enter}");
    expect(changes(sent)).toEqual([]);
    await user.paste(", ");
    expect(screen.getByText("Check these emails: cy@mail")).toBeVisible();
    expect(saveButton()).toBeDisabled();
    await user.clear(guests);
    await user.paste("bo@example.com, ");
    await user.type(guests, "{Enter}");
    await waitFor(() => expect(changes(sent)).toHaveLength(1));
    expect(changes(sent)[0]).toMatchObject({
      call: "POST me/events",
      body: {
        calendar_account_id: 1,
        attendees: ["bo@example.com"],
        starts_at: "2026-03-03T16:00:00.000Z",
        ends_at: "2026-03-03T17:00:00.000Z",
        reminder_minutes: null,
        recurrence: null,
        with_meeting: true,
        timezone: "America/Mexico_City",
      },
    });
    await waitFor(() => expect(screen.getByTestId("location")).toHaveTextContent("/previous"));
    expect(shownToasts).toEqual([{ label: "Event created", variant: "success" }]);
  });

  it("suggests contacts after a pause, leaves out the invited ones, and completes the address", async () => {
    const user = userEvent.setup();
    const contacts = [
      { email: "bo@example.com", name: "Bo" },
      { email: "bob@example.com", name: null },
    ];
    const { sent } = await openForm(newEvent, (r) =>
      r.path === "me/contacts" ? { data: contacts } : undefined,
    );
    const guests = await screen.findByLabelText("Guests");
    await user.type(guests, "b");
    await user.type(guests, "o");
    const list = await screen.findByRole("list", { name: "Suggested guests" });
    // one search for the pause after "bo", none for "b" alone
    expect(sent.filter((r) => r.path === "me/contacts").map((r) => r.query.q)).toEqual(["bo"]);
    await user.click(within(list).getByRole("button", { name: /bob@example.com/ }));
    expect(guests).toHaveValue("bob@example.com, ");
    expect(guests).toHaveFocus();
    await user.type(guests, "bo");
    const again = await screen.findByRole("list", { name: "Suggested guests" });
    expect(
      within(again)
        .getAllByRole("button")
        .map((b) => b.textContent),
    ).toEqual(["Bobo@example.com"]);
  });

  it.each([
    ["a Google account on create", newEvent, "ana@example.com", false, "Add a Google Meet video call"],
    ["a Microsoft account", newEvent, "ana@contoso.example", false, "Add a Teams meeting"],
    ["an iCloud account", newEvent, "ana@icloud.example", false, null],
    ["an all-day event", newEvent, "ana@example.com", true, null],
  ] as const)("shows the meeting switch for %s", async (_name, state, email, allDay, label) => {
    const user = userEvent.setup();
    const { sent } = await openForm(state);
    await user.click(await screen.findByLabelText(/^Title/));
    await user.paste("Planning");
    await user.click(await screen.findByRole("radio", { name: email }));
    if (allDay) await user.click(screen.getByRole("switch", { name: "All day" }));
    if (label === null) {
      expect(screen.queryByRole("switch", { name: /meeting|video call/ })).not.toBeInTheDocument();
    } else {
      expect(screen.getByRole("switch", { name: label })).toBeChecked();
    }
    await user.click(saveButton());
    await waitFor(() => expect(changes(sent)).toHaveLength(1));
    // a hidden switch never asks for a meeting
    expect(changes(sent)[0]!.body).toMatchObject({ with_meeting: label !== null });
  });

  it("fills the guests from the details, keeps an existing meeting, and sends only what an edit changes", async () => {
    const user = userEvent.setup();
    let release: () => void = () => {};
    const loaded = new Promise<void>((resolve) => (release = resolve));
    const event = makeEvent({ id: 7, meeting_url: "https://meet.example.com/x", reminder_minutes: [30] });
    const { sent } = await openForm({ event }, (r) => {
      if (r.path === "me/events/7/details")
        return loaded.then(() => ({ data: makeDetails({ has_meeting: true }) }));
      if (r.path === "me/events/7") return { data: { ...event, title: "Planning 2" } };
      return undefined;
    });
    const guests = await screen.findByLabelText("Guests");
    // until the guests are known the field takes nothing, so none can be lost on save
    expect(guests).toBeDisabled();
    expect(screen.getByRole("button", { name: "Save changes" })).toBeDisabled();
    await act(async () => release());
    await waitFor(() => expect(guests).toHaveValue("bo@example.com, "));
    const meeting = screen.getByRole("switch", { name: "Add a Google Meet video call" });
    expect(meeting).toBeChecked();
    expect(meeting).toBeDisabled();
    expect(screen.getByRole("switch", { name: "Notify guests" })).toBeChecked();
    const title = screen.getByLabelText(/^Title/);
    await user.clear(title);
    await user.paste("Planning 2");
    await user.click(screen.getByRole("button", { name: "Save changes" }));
    await waitFor(() => expect(changes(sent)).toHaveLength(1));
    const [update] = changes(sent);
    expect(update!.call).toBe("PATCH me/events/7");
    expect(update!.body).toMatchObject({
      title: "Planning 2",
      attendees: ["bo@example.com"],
      with_meeting: true,
    });
    expect(update!.body).toMatchObject({ notify_guests: true });
    expect(update!.body).not.toHaveProperty("calendar_account_id");
    expect(update!.body).not.toHaveProperty("reminder_minutes");
    expect(update!.body).not.toHaveProperty("scope");
    await waitFor(() => expect(screen.getByTestId("location")).toHaveTextContent("/events/7"));
    expect(JSON.parse(screen.getByTestId("location").dataset.state!)).toMatchObject({
      event: { id: 7, title: "Planning 2" },
    });
  });

  it("asks this or series before saving a repeating event; cancelling sends nothing", async () => {
    const user = userEvent.setup();
    const event = makeEvent({ id: 8, recurring: true });
    const { sent } = await openForm({ event }, (r) =>
      r.path === "me/events/8/details" ? { data: makeDetails({ attendees: [] }) } : undefined,
    );
    const save = await screen.findByRole("button", { name: "Save changes" });
    await waitFor(() => expect(save).toBeEnabled());
    expect(screen.getByText("Repeats")).toBeVisible();
    expect(screen.queryByRole("radio", { name: "Does not repeat" })).not.toBeInTheDocument();
    await user.click(save);
    const question = await screen.findByRole("alertdialog");
    expect(within(question).getByText("Change only this event or every event in the series?")).toBeVisible();
    await user.click(within(question).getByRole("button", { name: "Cancel" }));
    expect(changes(sent)).toEqual([]);
    await user.click(save);
    await user.click(
      within(await screen.findByRole("alertdialog")).getByRole("button", {
        name: "All events in the series",
      }),
    );
    await waitFor(() => expect(changes(sent)).toHaveLength(1));
    expect(changes(sent)[0]!.body).toMatchObject({ scope: "series" });
  });

  it("keeps what was typed when saving fails, with one toast", async () => {
    const user = userEvent.setup();
    const { sent } = await openForm(newEvent, (r) =>
      r.method === "POST"
        ? { status: 422, body: { errors: [{ title: "The calendar is full." }] } }
        : undefined,
    );
    await user.click(await screen.findByLabelText(/^Title/));
    await user.paste("Planning");
    await screen.findByRole("radio", { name: "ana@example.com" });
    await user.click(saveButton());
    await waitFor(() => expect(shownToasts).toHaveLength(1));
    expect(shownToasts[0]).toMatchObject({ variant: "danger" });
    expect(changes(sent)).toHaveLength(1);
    expect(screen.getByLabelText(/^Title/)).toHaveValue("Planning");
    expect(screen.getByTestId("location")).toHaveTextContent("/events/new");
  });

  it("keeps the title to the service's 255 characters and puts the service's word on it under the field", async () => {
    const user = userEvent.setup();
    const { sent } = await openForm(newEvent, (r) =>
      r.method === "POST"
        ? {
            status: 422,
            body: { errors: [{ title: "Invalid", detail: "Too long.", source: { pointer: "/title" } }] },
          }
        : undefined,
    );
    const title = await screen.findByLabelText(/^Title/);
    await user.click(title);
    await user.paste("x".repeat(440));
    expect(title).toHaveValue("x".repeat(255));
    await screen.findByRole("radio", { name: "ana@example.com" });
    await user.click(saveButton());
    expect(await screen.findByText("Too long.")).toBeVisible();
    expect(shownToasts).toEqual([]);
    expect(title).toHaveFocus();
    expect(changes(sent)[0]?.body).toMatchObject({ title: "x".repeat(255) });
    await user.type(title, "{Backspace}");
    expect(screen.queryByText("Too long.")).toBeNull();
  });

  it("opens a proposal that names no time with its title and place", async () => {
    await openForm({ title: "Budget review", location: "Room 4", allDay: false });
    expect(await screen.findByLabelText(/^Title/)).toHaveValue("Budget review");
    expect(screen.getByLabelText(/^Location/)).toHaveValue("Room 4");
  });

  it("shows only a card when no account can take new events", async () => {
    await renderCalendarPage(<EventFormPage />, {
      path: "/events/new",
      pattern: "/events/new",
      state: newEvent,
      service: (r) =>
        r.path === "me/calendar-accounts" ? { data: [{ ...accounts[0]!, paused: true }] } : undefined,
    });
    expect(await screen.findByText("No account can create events")).toBeVisible();
    expect(screen.queryByLabelText(/^Title/)).not.toBeInTheDocument();
  });
});
