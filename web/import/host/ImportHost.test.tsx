import { act, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { renderImportWindow, shownPath, shownState } from "@/test/importPages";
import { icsCalendar, icsEvent } from "@/test/icsFixtures";
import { shownToasts } from "@/test/toastRecorder";
import type { FakeBridge } from "@/test/fakeBridge";

vi.mock("@/core/toast", () => import("@/test/toastRecorder"));

// Room for a busy machine; the page itself answers in milliseconds.
const slow = { timeout: 5000 };

let bridge: FakeBridge | undefined;
beforeEach(() => void (shownToasts.length = 0));
afterEach(() => bridge?.uninstall());

const cancelled = ["STATUS:CANCELLED"];
const invitation = (text: string) =>
  text
    .replace("VERSION:2.0", "VERSION:2.0\r\nMETHOD:REQUEST")
    .replace("END:VEVENT", "ORGANIZER:mailto:o@example.com\r\nEND:VEVENT");

/** The host lists `files` (path → the reply of read_ics_file) and tells the page, as a second launch does. */
async function openFiles(files: Record<string, unknown>) {
  const made = await renderImportWindow();
  bridge = made.bridge;
  made.bridge.reply("opened_files_take", Object.keys(files));
  made.bridge.reply("read_ics_file", (args: unknown) => {
    const reply = files[(args as { path: string }).path];
    if (reply instanceof Error) throw reply.message;
    return reply;
  });
  await waitFor(() => expect(made.bridge.listenerCount("opened-files://new")).toBe(1), slow);
  act(() => made.bridge.deliver("opened-files://new"));
  return made;
}

const picker = () => screen.findByRole("dialog", { name: "Which event do you want to add?" }, slow);

describe("opened calendar files", () => {
  it("offers a file of several events in a picker, leaving out cancelled ones, and opens the chosen one", async () => {
    await openFiles({
      "/home/ana/team.ics": icsCalendar(
        icsEvent({ summary: "Planning" }),
        icsEvent({ summary: "Gone", extra: cancelled }),
        icsEvent({ summary: "Retro", start: "20250311T150000Z" }),
      ),
    });
    const dialog = await picker();
    expect(within(dialog).getByText(/team\.ics has 2 events/)).toBeInTheDocument();
    expect(within(dialog).queryByText("Gone")).not.toBeInTheDocument();
    await userEvent.click(within(dialog).getByRole("button", { name: /Retro/ }));
    await waitFor(() => expect(shownPath()).toBe("/events/new"), slow);
    expect(shownState()).toMatchObject({ title: "Retro", start: "2025-03-11T15:00:00.000Z" });
  });

  it.each([
    ["three events give a picker of 3", [false, false, false], "picker"],
    ["two of three cancelled open the one left in the form", [true, false, true], "E2"],
  ])("%s", async (_name, cancels, shown) => {
    const events = cancels.map((gone, i) =>
      icsEvent({ summary: `E${i + 1}`, ...(gone ? { extra: cancelled } : {}) }),
    );
    await openFiles({ "/three.ics": icsCalendar(...events) });
    if (shown === "picker") {
      expect(within(await picker()).getByText(/three\.ics has 3 events/)).toBeInTheDocument();
      return;
    }
    await waitFor(() => expect(shownPath()).toBe("/events/new"), slow);
    expect(shownState()).toMatchObject({ title: shown });
    expect(screen.queryByRole("dialog", { name: "Which event do you want to add?" })).not.toBeInTheDocument();
  });

  it("shows several files one after the other, none lost", async () => {
    const two = (a: string, b: string) => icsCalendar(icsEvent({ summary: a }), icsEvent({ summary: b }));
    await openFiles({ "/a.ics": two("A1", "A2"), "/b.ics": two("B1", "B2") });
    await userEvent.click(within(await picker()).getByRole("button", { name: "Cancel" }));
    await waitFor(() => expect(screen.getByText(/b\.ics has 2 events/)).toBeInTheDocument(), slow);
  });

  it("opens a file that arrives alone while an imported event's form shows", async () => {
    const made = await openFiles({ "/one.ics": icsCalendar(icsEvent({ summary: "One" })) });
    await waitFor(() => expect(screen.getByRole("textbox", { name: /title/i })).toHaveValue("One"), slow);
    made.bridge.reply("opened_files_take", ["/two.ics"]);
    made.bridge.reply("read_ics_file", icsCalendar(icsEvent({ summary: "Two" })));
    act(() => made.bridge.deliver("opened-files://new"));
    await waitFor(() => expect(screen.getByRole("textbox", { name: /title/i })).toHaveValue("Two"), slow);
  });

  it("names the file that was too large or could not be read", async () => {
    await openFiles({
      "/big.ics": new Error("too_large"),
      "/gone.ics": new Error("not_found"),
      "/x.ics": icsCalendar(),
    });
    await waitFor(() => expect(shownToasts).toHaveLength(3), slow);
    expect(shownToasts.map((t) => [t.label, t.variant])).toEqual([
      ["big.ics is larger than 5 MB, so we didn't open it.", "danger"],
      ["We couldn't open gone.ics.", "danger"],
      ["x.ics has no events.", "warning"],
    ]);
  });

  it("says that an invitation is added as a new event, and still opens the form", async () => {
    await openFiles({ "C:\\Mail\\invite.ics": invitation(icsCalendar(icsEvent({ summary: "Board" }))) });
    await waitFor(() => expect(shownPath()).toBe("/events/new"), slow);
    expect(shownToasts[0]?.label).toBe("This is an invitation");
    expect(screen.getByRole("textbox", { name: /title/i })).toHaveValue("Board");
  });
});

describe("tool links and typed input", () => {
  async function withLinks() {
    const made = await renderImportWindow();
    bridge = made.bridge;
    await waitFor(() => expect(made.bridge.listenerCount("deep-link://new-url")).toBe(1), slow);
    return (url: string) => act(() => made.bridge.deliver("deep-link://new-url", [url]));
  }

  it("asks before a new draft replaces what the user typed, and keeps it on request", async () => {
    const link = await withLinks();
    link("tembrio://new?title=Standup&start=2025-03-10T09:00");
    const title = await screen.findByRole("textbox", { name: /title/i });
    expect(title).toHaveValue("Standup");

    link("tembrio://new?title=Retro");
    await waitFor(() => expect(screen.getByRole("textbox", { name: /title/i })).toHaveValue("Retro"), slow);

    await userEvent.type(screen.getByRole("textbox", { name: /title/i }), " notes");
    link("tembrio://new?title=Planning");
    const question = await screen.findByRole("alertdialog", { name: "Replace what you typed?" });
    await userEvent.click(within(question).getByRole("button", { name: "Keep editing" }));
    expect(screen.getByRole("textbox", { name: /title/i })).toHaveValue("Retro notes");

    link("tembrio://new?title=Review");
    await userEvent.click(
      within(await screen.findByRole("alertdialog")).getByRole("button", { name: "Replace" }),
    );
    await waitFor(() => expect(screen.getByRole("textbox", { name: /title/i })).toHaveValue("Review"), slow);
  });

  it("opens the calendar, search and subscription pages a link names", async () => {
    const link = await withLinks();
    link("tembrio://open?view=week&date=2025-03-03");
    expect([shownPath(), shownState()]).toEqual(["/calendars", { date: "2025-03-03", view: "week" }]);
    link("tembrio://search?q=team");
    expect([shownPath(), shownState()]).toEqual(["/search", { query: "team" }]);
    link("webcal://example.com/team.ics");
    expect(await screen.findByDisplayValue("webcal://example.com/team.ics")).toBeInTheDocument();
  });
});
