import { screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import type { BookingEntry } from "@/booking/api";
import { shownToasts } from "@/test/toastRecorder";
import { setSystemZone, setTestLanguage } from "@/test/calendarI18n";
import { changes, renderCalendarPage } from "@/test/calendarPages";
import { BookingsPage } from "./BookingsPage";

vi.mock("@/core/toast", () => import("@/test/toastRecorder"));

beforeAll(async () => {
  setSystemZone("America/Mexico_City");
  await setTestLanguage("en-US");
});
beforeEach(() => void (shownToasts.length = 0));

const soon = (days: number, hour: number) => {
  const d = new Date();
  d.setDate(d.getDate() + days);
  d.setHours(hour, 0, 0, 0);
  return d.toISOString();
};
const booking = (id: number, name: string, days: number, over: Partial<BookingEntry> = {}): BookingEntry => ({
  id,
  booking_link_id: 3,
  link_title: "Intro call",
  name,
  email: `${id}@example.com`,
  note: null,
  starts_at: soon(days, 10),
  ends_at: soon(days, 11),
  timezone: "America/Mexico_City",
  status: "confirmed",
  cancelled_by: null,
  rescheduled_from: null,
  reschedulable: true,
  calendar_event_id: 40 + id,
  answers: [],
  ...over,
});

function openBookings(list: BookingEntry[], state: unknown = null) {
  return renderCalendarPage(<BookingsPage />, {
    path: "/booking/bookings",
    pattern: "/booking/bookings",
    state,
    user: { handle: null },
    service: (r) => {
      if (r.path.endsWith("bookings") && r.method === "GET") return { data: list };
      if (r.path.endsWith("/reschedule")) return { status: 404 };
      return undefined;
    },
  });
}

describe("the bookings list", () => {
  it("shows who booked, from which zone, and no buttons on a cancelled booking", async () => {
    const { sent } = await openBookings([
      booking(1, "Jo", 2, { timezone: "Europe/Madrid", note: "Hi\nthere" }),
      booking(2, "Sam", 2, { status: "cancelled", cancelled_by: "visitor" }),
    ]);
    const jo = (await screen.findByText("Jo")).closest("[data-booking]") as HTMLElement;
    expect(within(jo).getByText("Their time zone: Europe/Madrid")).toBeVisible();
    expect(within(jo).getByText(/ · Intro call$/)).toBeVisible();
    const sam = screen.getByText("Sam").closest("[data-booking]") as HTMLElement;
    expect(within(sam).getByText("Cancelled by Sam")).toBeVisible();
    expect(within(sam).queryAllByRole("button")).toEqual([]);
    expect(within(sam).queryByText(/Their time zone/)).toBeNull();
    expect(sent.find((r) => r.method === "GET" && r.path === "me/bookings")?.query).toEqual({
      scope: "upcoming",
    });
  });

  it("after a reschedule answered 404, no card offers rescheduling any more", async () => {
    const { sent } = await openBookings([booking(1, "Jo", 2), booking(2, "Sam", 3)], {
      linkId: 3,
      title: "Intro call",
    });
    expect(await screen.findByRole("heading", { name: "Intro call" })).toBeVisible();
    expect(await screen.findAllByRole("button", { name: "Reschedule" })).toHaveLength(2);
    await userEvent.click(screen.getAllByRole("button", { name: "Reschedule" })[0]!);
    const dialog = within(screen.getByRole("region", { name: "New date" }));
    // Without a handle the dialog offers only another time.
    expect(dialog.queryByText("Free times")).toBeNull();
    expect(dialog.getByRole("button", { name: "Reschedule" })).toBeDisabled();
    await userEvent.type(dialog.getByLabelText("Another time"), "0930");
    await userEvent.click(dialog.getByRole("button", { name: "Reschedule" }));
    await waitFor(() =>
      expect(shownToasts).toEqual([{ label: "This option is coming soon.", variant: "default" }]),
    );
    const at = new Date(soon(2, 9));
    at.setMinutes(30);
    expect(changes(sent)).toEqual([
      { call: "POST me/bookings/1/reschedule", body: { starts_at: at.toISOString(), force: true } },
    ]);
    expect(sent.find((r) => r.method === "GET" && r.path === "me/booking-links/3/bookings")).toBeDefined();
    expect(screen.queryByRole("button", { name: "Reschedule" })).toBeNull();
    expect(screen.getAllByRole("button", { name: "Cancel booking" })).toHaveLength(2);
  });
});
