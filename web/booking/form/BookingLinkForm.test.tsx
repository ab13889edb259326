import { screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import type { BookingLink } from "@/booking/api";
import type { CalendarAccount } from "@/accounts";
import { makeAccount } from "@/test/calendarFixtures";
import { shownToasts } from "@/test/toastRecorder";
import { setSystemZone, setTestLanguage } from "@/test/calendarI18n";
import { changes, renderCalendarPage, type ServiceAnswer } from "@/test/calendarPages";
import { bookingLinkDraft } from "@/booking/model/bookingLink";
import { BookingLinkFormPage } from "./BookingLinkFormPage";

vi.mock("@/core/toast", () => import("@/test/toastRecorder"));

beforeAll(async () => {
  setSystemZone("America/Mexico_City");
  await setTestLanguage("en-US");
});
beforeEach(() => void (shownToasts.length = 0));

const account = (id: number, provider: CalendarAccount["provider"], over: Partial<CalendarAccount> = {}) =>
  makeAccount(id, { provider, email: `${provider}@example.com`, ...over });
const google = account(1, "google");
const icloud = account(2, "icloud");
const phone = account(3, "device");

const stored: BookingLink = {
  ...bookingLinkDraft(undefined, [google]),
  id: 7,
  title: "Intro call",
  slug: "intro",
  questions: [{ id: 4, label: "Topic", type: "text", placeholder: null, required: false }],
  url: "https://site.example/agenda/ana/intro",
  bookable: true,
  upcoming_bookings: 0,
  created_at: "2026-01-01T00:00:00Z",
  updated_at: "2026-01-01T00:00:00Z",
};

function openForm(accounts: CalendarAccount[], link?: BookingLink, save?: ServiceAnswer) {
  return renderCalendarPage(<BookingLinkFormPage />, {
    path: "/booking/link",
    pattern: "/booking/link",
    state: link ? { link } : null,
    user: { handle: "ana" },
    service: (r) => {
      if (r.path === "me/calendar-accounts") return { data: accounts };
      if (r.path === "me/booking-links" && r.method === "GET") return { data: [stored] };
      if (r.path.startsWith("me/booking-links")) return save ?? { data: stored };
      return undefined;
    },
  });
}

// A form of some sixty fields: under a loaded machine its renders take their time.
describe("the link form", { timeout: 45_000 }, () => {
  it("puts the service's errors under their fields, the hours' and a question's included", async () => {
    const refusal = {
      status: 422,
      body: {
        errors: [
          {
            title: "Invalid",
            detail: "Use at most 240 minutes.",
            source: { pointer: "/buffer_before_minutes" },
          },
          {
            title: "Invalid",
            detail: "The end must be after the start.",
            source: { pointer: "/availability/mon/0/to" },
          },
          {
            title: "Invalid",
            detail: "Too long for the service.",
            source: { pointer: "/questions/0/label" },
          },
        ],
      },
    };
    const { sent } = await openForm([google], stored, refusal);
    await userEvent.click(await screen.findByRole("button", { name: "Advanced options" }));
    const buffer = screen.getByRole("textbox", { name: "Free time before (minutes)" });
    await userEvent.clear(buffer);
    await userEvent.paste("500");
    await userEvent.click(screen.getByRole("button", { name: "Save" }));

    // A buffer of 500 is the service's to refuse: the form sends it.
    await waitFor(() =>
      expect(changes(sent)).toEqual([
        { call: "PATCH me/booking-links/7", body: expect.objectContaining({ buffer_before_minutes: 500 }) },
      ]),
    );
    expect(await screen.findByText("Use at most 240 minutes.")).toBeVisible();
    expect(screen.getByRole("textbox", { name: "Free time before (minutes)" })).toHaveAttribute(
      "aria-invalid",
      "true",
    );
    expect(screen.getByRole("textbox", { name: "Question 1" })).toHaveAttribute("aria-invalid", "true");
    expect(screen.getByText("Too long for the service.")).toBeVisible();
    expect(
      within(screen.getByRole("region", { name: "Weekly hours" })).getByText(
        "The end must be after the start.",
      ),
    ).toBeVisible();
    // The first problem from the top, the hours' message, takes the focus into its section.
    await waitFor(() =>
      expect(screen.getByRole("region", { name: "Weekly hours" })).toContainElement(
        document.activeElement as HTMLElement,
      ),
    );
    // The service's message is the toast's too.
    expect(shownToasts).toEqual([{ label: "Use at most 240 minutes.", variant: "danger" }]);

    await userEvent.type(screen.getByRole("textbox", { name: "Question 1" }), "!");
    expect(screen.queryByText("Too long for the service.")).toBeNull();
    expect(screen.getByText("Use at most 240 minutes.")).toBeVisible();
  });

  it("sends nothing while the form's own checks fail, and shows why", async () => {
    const { sent } = await openForm([google]);
    await userEvent.click(await screen.findByRole("textbox", { name: "Name" }));
    await userEvent.paste("¡¿?!");
    expect(screen.getByRole("textbox", { name: "Address" })).toHaveValue("");
    await userEvent.click(screen.getByRole("button", { name: "Add question" }));
    await userEvent.click(screen.getByRole("button", { name: "Save" }));
    expect(await screen.findByText("Write the question.")).toBeVisible();
    expect(screen.getByText("Lowercase letters, numbers and dashes.")).toHaveClass("text-danger");
    // The first problem from the top takes the focus, however far above the button it is.
    await waitFor(() => expect(screen.getByRole("textbox", { name: "Address" })).toHaveFocus());

    await userEvent.click(screen.getByRole("textbox", { name: "Address" }));
    await userEvent.paste("My  Link!");
    expect(screen.getByRole("textbox", { name: "Address" })).toHaveValue("my-link-");
    expect(screen.getByText("Your link: https://site.example/agenda/ana/my-link")).toBeVisible();
    await userEvent.click(screen.getByRole("textbox", { name: "Question 1" }));
    await userEvent.paste("Topic");
    await userEvent.click(screen.getByRole("button", { name: "Save" }));
    await waitFor(() =>
      expect(changes(sent)).toEqual([
        {
          call: "POST me/booking-links",
          body: expect.objectContaining({
            slug: "my-link",
            calendar_account_id: 1,
            questions: [{ label: "Topic", type: "text", placeholder: null, required: false }],
          }),
        },
      ]),
    );
    expect(shownToasts).toEqual([{ label: "Link created.", variant: "success" }]);
  });

  it("hides the meeting switch when the link books into iCloud", async () => {
    await openForm([icloud, phone]);
    await screen.findByRole("radio", { name: "icloud@example.com" });
    expect(screen.queryByRole("switch", { name: /Add Google Meet|Add Microsoft Teams/ })).toBeNull();
  });

  it("offers to connect an account when none can take bookings, but still edits a stored link", async () => {
    const first = await openForm([phone, account(4, "google", { paused: true })]);
    expect(await screen.findByText("Connect Google or Outlook")).toBeVisible();
    expect(screen.getByRole("button", { name: "Connected accounts" })).toBeVisible();
    first.view.unmount();
    await openForm([phone], stored);
    expect(await screen.findByRole("heading", { name: "Edit link" })).toBeVisible();
    expect(screen.getByRole("textbox", { name: "Name" })).toHaveValue("Intro call");
  });
});
