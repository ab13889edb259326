import { screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import type { BlockableAccount, CalendarBlockRule } from "@/blocks/api";
import { setTestLanguage } from "@/test/calendarI18n";
import { changes, renderCalendarPage, type Service } from "@/test/calendarPages";
import { shownToasts } from "@/test/toastRecorder";
import { CalendarBlockRulePage } from "./CalendarBlockRulePage";
import { CalendarBlocksPage } from "./CalendarBlocksPage";

vi.mock("@/core/toast", () => import("@/test/toastRecorder"));

beforeAll(() => setTestLanguage("en-US"));
beforeEach(() => void (shownToasts.length = 0));

const accounts: BlockableAccount[] = [
  {
    id: 1,
    email: "alex@work.example",
    color: "#4f8fe8",
    provider: "google",
    error: null,
    calendars: [
      { id: "work", name: "Work", writable: true },
      { id: "team", name: "Team", color: "#e85d4f", writable: true },
    ],
  },
  {
    id: 2,
    email: "alex@home.example",
    color: "#9b6bdf",
    provider: "microsoft",
    error: null,
    calendars: [{ id: 7, name: "Home", writable: true }],
  },
];

const rule: CalendarBlockRule = {
  id: 4,
  active: true,
  source: { account: null, calendar_id: "gone", calendar_name: "Old" },
  targets: [{ account: { id: 2, email: "alex@home.example" }, calendar_id: 7, calendar_name: "Home" }],
  copy_title: false,
  title: "Focus",
  private: true,
  include_tentative: true,
  include_all_day: false,
  include_free: false,
  error: "write_denied",
};

function openForm(service: Service) {
  return renderCalendarPage(<CalendarBlockRulePage />, {
    path: "/settings/calendar-blocks/rule",
    pattern: "/settings/calendar-blocks/rule",
    state: null,
    service: (r) => (r.path === "me/calendar-blocks/calendars" ? { data: accounts } : service(r)),
  });
}

async function fillNewRule(user: ReturnType<typeof userEvent.setup>) {
  await user.click(await screen.findByRole("radio", { name: "Team" }));
  await user.click(screen.getByRole("checkbox", { name: "Work" }));
  await user.click(screen.getByRole("checkbox", { name: "Home" }));
  // The source cannot hold its own time: choosing Work as the source unticks it.
  await user.click(screen.getByRole("radio", { name: "Work" }));
  expect(screen.queryByRole("checkbox", { name: "Work" })).toBeNull();
  await user.click(screen.getByRole("radio", { name: "Other text" }));
  await user.type(screen.getByRole("textbox", { name: "Block text" }), "  Focus ");
}

describe("the rule form", () => {
  it("creates the rule, says so and goes back", async () => {
    const user = userEvent.setup();
    const { sent } = await openForm((r) => (r.method === "POST" ? { data: { ...rule, id: 5 } } : undefined));
    const save = screen.getByRole("button", { name: "Save" });
    expect(save).toBeDisabled();
    await fillNewRule(user);
    await user.click(save);
    await waitFor(() => expect(screen.getByTestId("location")).toHaveTextContent("/previous"));
    expect(changes(sent)).toEqual([
      {
        call: "POST me/calendar-blocks",
        body: {
          active: true,
          copy_title: false,
          include_all_day: false,
          include_free: false,
          include_tentative: true,
          private: true,
          source_account_id: 1,
          source_calendar_id: "work",
          source_calendar_name: "Work",
          targets: [{ account_id: 2, calendar_id: 7, calendar_name: "Home" }],
          title: "Focus",
        },
      },
    ]);
    expect(shownToasts).toEqual([
      { label: "Blocking created. It will show in your calendars in a few seconds.", variant: "success" },
    ]);
  });

  it("shows field errors alone under their parts, and a general message as a toast", async () => {
    const user = userEvent.setup();
    const refusals = [
      {
        errors: [
          { title: "Invalid", detail: "That calendar is read-only.", source: { pointer: "/targets" } },
        ],
      },
      { errors: [{ title: "Blocking is paused for maintenance." }] },
    ];
    await openForm((r) => (r.method === "POST" ? { status: 422, body: refusals.shift() } : undefined));
    await fillNewRule(user);
    await user.click(screen.getByRole("button", { name: "Save" }));
    await screen.findByText("That calendar is read-only.");
    expect(shownToasts).toEqual([]);
    expect(screen.getByTestId("location")).toHaveTextContent("/settings/calendar-blocks/rule");

    await user.click(screen.getByRole("button", { name: "Save" }));
    await waitFor(() =>
      expect(shownToasts).toEqual([{ label: "Blocking is paused for maintenance.", variant: "danger" }]),
    );
    expect(screen.queryByText("That calendar is read-only.")).toBeNull();
  });
});

describe("the rule list", () => {
  it("offers to load the rules again when they cannot be read", async () => {
    const user = userEvent.setup();
    let answer: { status: number } | { data: CalendarBlockRule[] } = { status: 500 };
    await renderCalendarPage(<CalendarBlocksPage />, {
      path: "/settings/calendar-blocks",
      pattern: "/settings/calendar-blocks",
      state: null,
      service: () => answer,
    });
    await screen.findByText("The server couldn't complete the request. Please try again in a moment.");
    answer = { data: [] };
    await user.click(screen.getByRole("button", { name: "Try again" }));
    await screen.findByText("No blocking yet");
  });

  it("switches a rule off at once and back on when the service refuses", async () => {
    const user = userEvent.setup();
    let refuse!: () => void;
    const { sent } = await renderCalendarPage(<CalendarBlocksPage />, {
      path: "/settings/calendar-blocks",
      pattern: "/settings/calendar-blocks",
      state: null,
      service: (r) => {
        if (r.method === "GET") return { data: [rule] };
        return new Promise((_, reject) => (refuse = () => reject(new Error("down")))) as never;
      },
    });
    const card = (await screen.findByText("Disconnected account")).closest<HTMLElement>("[data-block-rule]")!;
    expect(within(card).getByText("Home · alex@home.example")).toBeInTheDocument();
    expect(within(card).getByText("Shows as: Focus")).toBeInTheDocument();
    expect(
      within(card).getByText("We couldn’t write to a calendar: check that you can edit it."),
    ).toBeInTheDocument();
    const toggle = within(card).getByRole("switch", { name: "On" });
    await user.click(toggle);
    // The cached list takes the new state as the request starts, a moment after the click.
    await waitFor(() => expect(toggle).not.toBeChecked());
    await waitFor(() =>
      expect(changes(sent)).toEqual([{ call: "PATCH me/calendar-blocks/4", body: { active: false } }]),
    );
    refuse();
    await waitFor(() => expect(toggle).toBeChecked());
    expect(shownToasts).toHaveLength(1);
    expect(shownToasts[0]).toMatchObject({ variant: "danger" });
  });
});
