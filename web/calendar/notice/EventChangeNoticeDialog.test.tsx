import { act, cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import type { CalendarEvent, EventDetailsRecord } from "@/calendar/model/records";
import { makeDetails, makeEvent } from "@/test/calendarFixtures";
import { setTestLanguage } from "@/test/calendarI18n";
import { EventChangeNoticeDialog, type EventDetailsHook } from "./EventChangeNoticeDialog";
import { eventChangeNotice, type NoticeRequest } from "./eventChangeNotice";
import { GuestNoticeEditor } from "./GuestNoticeEditor";

afterEach(cleanup);
beforeAll(() => setTestLanguage("en-US"));

// Stands in for the API client's details query: answers per event id, or keeps fetching. Like the real
// hook, `data` keeps the last answer given for any id while another loads or after it fails.
function detailsHook(answers: Record<number, EventDetailsRecord | "fetching" | "failed">) {
  const asked: number[] = [];
  let last: EventDetailsRecord | undefined;
  const hook: EventDetailsHook = (id, { skip }) => {
    if (skip) return { data: last, currentData: undefined, isFetching: false };
    asked.push(id);
    const answer = answers[id];
    if (answer === "fetching") return { data: last, currentData: undefined, isFetching: true };
    if (answer === "failed" || answer === undefined)
      return { data: last, currentData: undefined, isFetching: false };
    last = answer;
    return { data: answer, currentData: answer, isFetching: false };
  };
  return { hook, asked };
}

function ask(event: CalendarEvent, extra: Partial<NoticeRequest> = {}) {
  const onConfirm = vi.fn();
  const onCancel = vi.fn();
  act(() =>
    eventChangeNotice.ask({
      title: "Move “Planning” to Tue 3, 4:00 PM?",
      event,
      actions: [{ key: "move", label: "Move" }],
      onConfirm,
      onCancel,
      ...extra,
    }),
  );
  return { onConfirm, onCancel };
}

const organised = makeEvent({ id: 1 });
const attended = makeEvent({ id: 2 });
const outlook = makeEvent({
  id: 3,
  account: { id: 2, email: "o@x.mx", provider: "microsoft", color: "#000000" },
});
const device = makeEvent({ id: 4, account: { id: 3, email: "PC", provider: "device", color: "#000000" } });
const slow = makeEvent({ id: 5 });
const failing = makeEvent({ id: 6 });

const answers = {
  1: makeDetails(),
  2: makeDetails({ my_response: "accepted" }),
  3: makeDetails(),
  5: "fetching" as const,
  6: "failed" as const,
};

describe("EventChangeNoticeDialog", { timeout: 20_000 }, () => {
  it("drops requests while no dialog is mounted", () => {
    const { onConfirm, onCancel } = ask(organised);
    render(<EventChangeNoticeDialog useEventDetails={detailsHook(answers).hook} />);
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
    expect(onConfirm).not.toHaveBeenCalled();
    expect(onCancel).not.toHaveBeenCalled();
  });

  it.each([
    ["an organised event, notify on", organised, [], { notify_guests: true }],
    [
      "an organised event, with a message",
      organised,
      ["type"],
      { notify_guests: true, message: "Running late" },
    ],
    ["an organised event, blank message", organised, ["blank"], { notify_guests: true }],
    ["an Outlook event, notify off", outlook, ["off"], { notify_guests: false }],
    ["an attended event", attended, [], {}],
    ["a device event", device, [], {}],
    ["an event whose details failed", failing, [], {}],
  ] as const)("confirms %s", async (_name, event, steps, notice) => {
    const user = userEvent.setup();
    const { hook, asked } = detailsHook(answers);
    render(<EventChangeNoticeDialog useEventDetails={hook} />);
    const { onConfirm, onCancel } = ask(event, { message: "It moves to the afternoon." });
    expect(await screen.findByRole("heading", { name: "Move “Planning” to Tue 3, 4:00 PM?" })).toBeVisible();
    expect(screen.getByText("It moves to the afternoon.")).toBeVisible();
    const editor = screen.queryByRole("switch", { name: "Notify guests" });
    expect(editor !== null).toBe(Object.keys(notice).length > 0);
    if (event === device) expect(asked).not.toContain(device.id);
    for (const step of steps) {
      if (step === "off") {
        await user.click(screen.getByRole("switch", { name: "Notify guests" }));
        expect(
          screen.getByText("Outlook tells the guests anyway; only your message isn't sent."),
        ).toBeVisible();
        expect(screen.queryByLabelText("Message (optional)")).not.toBeInTheDocument();
      } else {
        expect(screen.getByText("They get an email about the change.")).toBeVisible();
        await user.type(
          screen.getByLabelText("Message (optional)"),
          step === "type" ? "  Running late " : "   ",
        );
      }
    }
    await user.click(screen.getByRole("button", { name: "Move" }));
    expect(onConfirm).toHaveBeenCalledWith("move", notice);
    expect(onCancel).not.toHaveBeenCalled();
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
  });

  it.each([
    ["while the next event's guests load", slow, true],
    ["after the next event's load failed", failing, false],
    ["for a device event", device, false],
  ] as const)("never uses the previous event's guests %s", async (_name, next, checking) => {
    const user = userEvent.setup();
    render(<EventChangeNoticeDialog useEventDetails={detailsHook(answers).hook} />);
    const first = ask(organised);
    expect(await screen.findByRole("switch", { name: "Notify guests" })).toBeChecked();
    await user.click(screen.getByRole("button", { name: "Cancel" }));
    expect(first.onCancel).toHaveBeenCalled();

    const second = ask(next);
    await screen.findByRole("dialog");
    expect(screen.queryByRole("switch", { name: "Notify guests" })).not.toBeInTheDocument();
    const move = screen.getByRole("button", { name: "Move" });
    if (checking) return expect(move).toBeDisabled();
    await user.click(move);
    expect(second.onConfirm).toHaveBeenCalledWith("move", {});
  });

  it("holds the actions while the guests are checked", async () => {
    render(<EventChangeNoticeDialog useEventDetails={detailsHook(answers).hook} />);
    ask(slow);
    expect(await screen.findByText("Checking guests…")).toBeVisible();
    expect(screen.getByRole("button", { name: "Move" })).toBeDisabled();
    expect(screen.getByRole("button", { name: "Cancel" })).toBeEnabled();
  });

  it("cancels by button and by Escape, and starts each request fresh", async () => {
    const user = userEvent.setup();
    render(<EventChangeNoticeDialog useEventDetails={detailsHook(answers).hook} />);
    const first = ask(organised);
    await user.click(await screen.findByRole("switch", { name: "Notify guests" }));
    expect(screen.getByRole("switch", { name: "Notify guests" })).not.toBeChecked();
    // a new request replaces the unanswered one without answering it
    const second = ask(organised, {
      title: "Delete “Planning”?",
      actions: [
        { key: "this", label: "Only this event", destructive: true },
        { key: "series", label: "All events in the series", destructive: true },
      ],
    });
    expect(first.onCancel).not.toHaveBeenCalled();
    expect(await screen.findByRole("heading", { name: "Delete “Planning”?" })).toBeVisible();
    expect(screen.getByRole("switch", { name: "Notify guests" })).toBeChecked();
    expect(screen.getAllByRole("button").map((b) => b.textContent)).toEqual(
      expect.arrayContaining(["Cancel", "Only this event", "All events in the series"]),
    );
    await user.click(screen.getByRole("button", { name: "Cancel" }));
    expect(second.onCancel).toHaveBeenCalledTimes(1);
    expect(second.onConfirm).not.toHaveBeenCalled();

    const third = ask(attended);
    await screen.findByRole("dialog");
    await user.keyboard("{Escape}");
    expect(third.onCancel).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
  });
});

describe("GuestNoticeEditor", () => {
  function Editor({ provider }: { provider: string }) {
    const [notify, setNotify] = useState(false);
    const [message, setMessage] = useState("");
    return (
      <GuestNoticeEditor
        notify={notify}
        message={message}
        onNotifyChange={setNotify}
        onMessageChange={setMessage}
        provider={provider}
      />
    );
  }

  it.each([
    ["microsoft", "Outlook tells the guests anyway; only your message isn't sent."],
    ["icloud", "iCloud tells the guests anyway; only your message isn't sent."],
    ["google", "They aren't told: it only changes in your calendar."],
  ])("explains what %s does when off", (provider, hint) => {
    render(<Editor provider={provider} />);
    expect(screen.getByText(hint)).toBeVisible();
  });

  it("stops the message at 1000 characters", async () => {
    const user = userEvent.setup();
    render(<Editor provider="google" />);
    await user.click(screen.getByRole("switch", { name: "Notify guests" }));
    const box = screen.getByLabelText("Message (optional)");
    expect(box).toHaveAttribute("placeholder", "Tell them why it changed");
    await user.click(box);
    await user.paste("x".repeat(1200));
    expect((box as HTMLTextAreaElement).value).toHaveLength(1000);
  });
});
