import { act, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { useState } from "react";
import { dispatchAppCommand, useAppCommand } from "@/core/shell";
import { setSystemZone, setTestLanguage } from "@/test/calendarI18n";
import { renderCalendarPage } from "@/test/calendarPages";
import { shownToasts } from "@/test/toastRecorder";
import { AvailabilityDialog, forgetWindowChoices } from "./AvailabilityDialog";

vi.mock("@/core/toast", () => import("@/test/toastRecorder"));

const now = Date.parse("2026-12-14T16:30:20Z"); // Monday 10:30 in Mexico City
beforeAll(async () => {
  setSystemZone("America/Mexico_City");
  await setTestLanguage("en-US");
});
beforeEach(() => {
  shownToasts.length = 0;
  localStorage.clear();
  forgetWindowChoices();
  vi.useFakeTimers({ shouldAdvanceTime: true, now });
});
afterEach(() => void vi.useRealTimers());

const link = { id: 3, active: true, bookable: true, url: "https://site.example/alex/call" };

/** Opened by the command, as the command centre opens it. */
function OpenedByCommand() {
  const [isOpen, setOpen] = useState(false);
  useAppCommand((id) => id === "availability.copy" && setOpen(true));
  return <AvailabilityDialog isOpen={isOpen} onClose={() => setOpen(false)} />;
}

async function openDialog() {
  const page = await renderCalendarPage(<OpenedByCommand />, {
    path: "/",
    pattern: "/",
    state: null,
    service: (r) => {
      if (r.path === "me/availability")
        return { data: { slots: [{ starts_at: "2026-12-14T21:00:00Z", ends_at: "2026-12-14T23:00:00Z" }] } };
      if (r.path === "me/booking-links") return { data: [{ ...link, id: 2, active: false }, link] };
      return undefined;
    },
  });
  act(() => dispatchAppCommand("availability.copy"));
  const dialog = await screen.findByRole("dialog");
  const preview = within(dialog).getByRole("status");
  await waitFor(() => expect(preview).toHaveTextContent("Mon Dec 14: 3:00 PM–5:00 PM"));
  const asked = () => page.sent.filter((r) => r.path === "me/availability");
  return {
    ...page,
    dialog,
    preview,
    asked,
    user: userEvent.setup({ advanceTimers: vi.advanceTimersByTime }),
  };
}

describe("the availability dialog", () => {
  it("builds no zone list or formatter while it stays closed, and its zones once opened", async () => {
    const formatters = vi.spyOn(Intl, "DateTimeFormat");
    await renderCalendarPage(<OpenedByCommand />, {
      path: "/",
      pattern: "/",
      state: null,
      service: (r) => ({ data: r.path === "me/availability" ? { slots: [] } : [] }),
    });
    const closed = formatters.mock.calls.length;
    act(() => dispatchAppCommand("availability.copy"));
    await screen.findByRole("dialog");
    // A handful at most for the page's own clock, against hundreds for the recipient's zones.
    expect(closed).toBeLessThan(20);
    expect(formatters.mock.calls.length - closed).toBeGreaterThan(100);
    formatters.mockRestore();
  });

  it("asks in the display zone, and the recipient's zone changes only the text", async () => {
    const { dialog, preview, asked, user } = await openDialog();
    expect(asked()).toHaveLength(1);
    expect(asked()[0]!.query).toMatchObject({
      start: "2026-12-14T16:30:00.000Z",
      end: "2026-12-21T06:00:00.000Z",
      tz: "America/Mexico_City",
    });

    const zones = within(dialog).getByRole("combobox", { name: "Recipient's time zone" });
    await user.tripleClick(zones);
    await user.paste("Tokyo"); // one change: the whole list is never drawn
    await user.click(await screen.findByRole("option", { name: /^Tokyo, GMT\+09:00/ }));
    await waitFor(() => expect(preview).toHaveTextContent("(Tokyo, GMT+09:00)"));
    expect(preview).toHaveTextContent("Tue Dec 15: 6:00 AM–8:00 AM");
    expect(asked()).toHaveLength(1);
  });

  it("stops asking while the working hours are backwards", async () => {
    const { dialog, asked, user } = await openDialog();
    const from = within(dialog).getByLabelText("From");
    await user.clear(from);
    await user.type(from, "19:00");
    expect(within(dialog).getByRole("alert")).toHaveTextContent(
      "The start time must be before the end time.",
    );
    expect(JSON.parse(localStorage.getItem("tembrio.availabilityOptions")!)).toMatchObject({
      workFrom: "09:00",
    });
    expect(asked()).toHaveLength(1);
    expect(within(dialog).getByRole("button", { name: "Copy" })).toBeDisabled();
  });

  it("copies the text with the booking link, then closes", async () => {
    const { dialog, preview, user } = await openDialog();
    await user.click(within(dialog).getByRole("switch", { name: "Add my booking link" }));
    expect(preview).toHaveTextContent(`Or pick a time here: ${link.url}`);
    await user.click(within(dialog).getByRole("button", { name: "Copy" }));
    expect(await navigator.clipboard.readText()).toBe(
      `My availability (Mexico City, GMT-06:00):\n• Mon Dec 14: 3:00 PM–5:00 PM\n\nOr pick a time here: ${link.url}`,
    );
    expect(shownToasts).toEqual([{ label: "Availability copied", variant: "success" }]);
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
  });
});
