// Every list or choice whose request fails says it could not load, never that it is empty, and its
// "Try again" asks once more and shows what then comes.
import { screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import type { ReactNode } from "react";
import { beforeAll, describe, expect, it, vi } from "vitest";
import { AccountsPage } from "@/accounts/ui";
import { CalendarBlockRulePage, CalendarBlocksPage } from "@/blocks/ui";
import { BookingPage, BookingProfilePage, BookingsPage } from "@/booking/ui";
import { EventFormPage } from "@/calendar/ui";
import { InvitationListPage } from "@/invitations/ui";
import { setSystemZone, setTestLanguage } from "@/test/calendarI18n";
import { renderCalendarPage } from "@/test/calendarPages";

vi.mock("@/core/toast", () => import("@/test/toastRecorder"));

beforeAll(async () => {
  setSystemZone("America/Mexico_City");
  await setTestLanguage("en-US");
});

interface FailingPage {
  name: string;
  element: ReactNode;
  path: string;
  /** The request that fails the first time. */
  request: string;
  /** What the page shows once the request succeeds with an empty answer. */
  answered?: () => Promise<unknown>;
  /** A text that claims there is nothing, never shown while the request has failed. */
  empty?: RegExp;
}

const pages: FailingPage[] = [
  {
    name: "the bookings list",
    element: <BookingsPage />,
    path: "/booking/bookings",
    request: "me/bookings",
    answered: () => screen.findByText("No upcoming bookings."),
    empty: /No upcoming bookings/,
  },
  {
    name: "the invitations list",
    element: <InvitationListPage />,
    path: "/booking/invitations",
    request: "me/invitations",
    answered: () => screen.findByText("No invitations yet"),
    empty: /No invitations yet/,
  },
  {
    name: "the booking page's links",
    element: <BookingPage />,
    path: "/booking",
    request: "me/booking-links",
    answered: () => screen.findByText("No links yet"),
    empty: /No links yet/,
  },
  {
    name: "the booking profile",
    element: <BookingProfilePage />,
    path: "/booking/profile",
    request: "me/booking-profile",
    answered: () => screen.findByText("About you"),
  },
  {
    name: "the calendar accounts",
    element: <AccountsPage />,
    path: "/accounts",
    request: "me/calendar-accounts",
  },
  {
    name: "the blocking rules",
    element: <CalendarBlocksPage />,
    path: "/settings/calendar-blocks",
    request: "me/calendar-blocks",
    answered: () => screen.findByText("No blocking yet"),
    empty: /No blocking yet/,
  },
  {
    name: "the block rule form's calendars",
    element: <CalendarBlockRulePage />,
    path: "/settings/calendar-blocks/rule",
    request: "me/calendar-blocks/calendars",
    answered: () => screen.findByRole("radiogroup", { name: "Source calendar" }),
  },
  {
    name: "the event form's accounts",
    element: <EventFormPage />,
    path: "/events/new",
    request: "me/calendar-accounts",
    answered: () => screen.findByText("No account can create events"),
    empty: /No account can create events/,
  },
];

describe("a list whose request failed", () => {
  it.each(pages)("$name says it could not load, then shows the answer of Try again", async (page) => {
    const user = userEvent.setup();
    let failing = true;
    await renderCalendarPage(page.element, {
      path: page.path,
      pattern: page.path,
      state: null,
      service: (r) => {
        if (r.method !== "GET" || r.path !== page.request) return undefined;
        if (failing) return { status: 500 };
        return { data: [] };
      },
    });
    // The page's own module loads on its first render, which a busy machine may take seconds over.
    expect(await screen.findByText("This could not be loaded.", {}, { timeout: 10_000 })).toBeVisible();
    if (page.empty) expect(screen.queryByText(page.empty)).toBeNull();
    failing = false;
    await user.click(screen.getByRole("button", { name: "Try again" }));
    await page.answered?.();
    await waitFor(() => expect(screen.queryByText("This could not be loaded.")).toBeNull());
  });
});
