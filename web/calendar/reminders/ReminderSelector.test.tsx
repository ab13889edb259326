import { configureStore } from "@reduxjs/toolkit";
import { act, cleanup, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { Provider } from "react-redux";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { setSystemZone, setTestLanguage } from "@/test/calendarI18n";
import { CustomReminderEditor } from "./CustomReminderEditor";
import { ReminderSelector } from "./ReminderSelector";

afterEach(cleanup);
beforeAll(async () => {
  setSystemZone("America/Mexico_City");
  await setTestLanguage("en-US");
});

/** `undefined`: no user record in the store, as after a failed load of it. */
function storeWithDefaults(reminderMinutes: unknown) {
  const user =
    reminderMinutes === undefined ? null : { id: 1, notifications: { reminder_minutes: reminderMinutes } };
  return configureStore({ reducer: { auth: () => ({ token: "t", user, status: "idle" }) } });
}

// A form that owns the value, as the event form and the reminder dialog do.
function Field(props: {
  allDay?: boolean;
  start: Date;
  initial: number[] | null;
  onValue?: (v: unknown) => void;
}) {
  const [value, setValue] = useState<number[] | null>(props.initial);
  return (
    <ReminderSelector
      allDay={props.allDay ?? false}
      start={props.start}
      value={value}
      onChange={(next) => {
        props.onValue?.(next);
        setValue(next);
      }}
    />
  );
}

function renderField(props: Parameters<typeof Field>[0], defaults: unknown) {
  return render(
    <Provider store={storeWithDefaults(defaults)}>
      <Field {...props} />
    </Provider>,
  );
}

const tenAm = () => new Date(2026, 2, 10, 10, 0);
const plain = (text: string | null) => (text ?? "").replace(/[\u202f\u00a0]/g, " ");

// Pointer-driven flows take a few hundred milliseconds alone and far more on a loaded machine.
describe("ReminderSelector", { timeout: 20_000 }, () => {
  beforeEach(() => setSystemZone("America/Mexico_City"));

  it.each([
    [false, [10, 60], "As in Settings: 1 h before, 10 min before"],
    [false, [], "As in Settings: no reminders"],
    [false, [0, -5], "As in Settings: no reminders"],
    [true, [10, 60], "As in Settings: no reminders (all-day events don't remind on their own)"],
    [false, undefined, "As in Settings (your settings have not loaded yet)"],
  ])("default choice for allDay %s with defaults %j", (allDay, defaults, text) => {
    renderField({ allDay, start: tenAm(), initial: null }, defaults);
    const choice = screen.getByRole("radio", { name: text });
    expect(choice).toBeChecked();
    expect(screen.getByRole("radio", { name: "Custom for this event" })).not.toBeChecked();
  });

  it("starts a custom list from the defaults, removes rows and goes back to the defaults", async () => {
    const user = userEvent.setup();
    const onValue = vi.fn();
    renderField({ start: tenAm(), initial: null, onValue }, [10, 60]);
    await user.click(screen.getByRole("radio", { name: "Custom for this event" }));
    expect(onValue).toHaveBeenLastCalledWith([60, 10]);
    expect(screen.getByText("We'll remind you:")).toBeInTheDocument();
    const rows = screen.getAllByRole("listitem").map((li) => plain(li.textContent));
    expect(rows).toEqual([
      "🔔Tue, Mar 10 at 9:00 AM · 1 h before✕",
      "🔔Tue, Mar 10 at 9:50 AM · 10 min before✕",
    ]);

    await user.click(screen.getByRole("button", { name: /^Remove Tue, Mar 10 at 9:00/ }));
    expect(onValue).toHaveBeenLastCalledWith([10]);
    await user.click(screen.getByRole("button", { name: /^Remove / }));
    expect(onValue).toHaveBeenLastCalledWith([]);
    expect(screen.getByText("No reminders for this event.")).toBeInTheDocument();

    await user.click(screen.getByRole("radio", { name: /^As in Settings/ }));
    expect(onValue).toHaveBeenLastCalledWith(null);
    expect(screen.queryByText("We'll remind you:")).not.toBeInTheDocument();
  });

  it("adds a daily run as one row, and removing the row removes every day of it", async () => {
    const user = userEvent.setup();
    const onValue = vi.fn();
    renderField({ start: tenAm(), initial: [], onValue }, [10, 60]);
    const amount = screen.getByLabelText("Amount");
    await user.clear(amount);
    await user.type(amount, "3");
    await user.click(screen.getByRole("switch", { name: "Repeat every day until the event" }));
    expect(plain(screen.getByRole("status").textContent)).toBe(
      "We'll remind you every day at 10:00, from Sat, Mar 7 to Tue, Mar 10 (4 reminders).",
    );
    await user.click(screen.getByRole("button", { name: "Add" }));
    expect(onValue).toHaveBeenLastCalledWith([4320, 2880, 1440, 0]);
    const [row] = screen.getAllByRole("listitem");
    expect(plain(row!.textContent)).toContain(
      "Every day at 10:00, from Sat, Mar 7 to Tue, Mar 10 (4 reminders)",
    );
    expect(screen.getByRole("status")).toHaveTextContent("That reminder is already there.");
    expect(screen.getByRole("button", { name: "Add" })).toBeDisabled();
    await user.click(within(row!).getByRole("button"));
    expect(onValue).toHaveBeenLastCalledWith([]);
  });
});

describe("CustomReminderEditor", { timeout: 20_000 }, () => {
  function renderEditor(anchor: { allDay: boolean; start: Date }, chosen: number[] = [], onAdd = vi.fn()) {
    const view = render(<CustomReminderEditor anchor={anchor} chosen={chosen} onAdd={onAdd} />);
    return { ...view, onAdd, status: () => plain(screen.getByRole("status").textContent) };
  }

  it("starts at one day before at the event's time, or 09:00 for all-day events", () => {
    const { status, unmount } = renderEditor({ allDay: false, start: new Date(2026, 2, 10, 14, 30) });
    expect(screen.getByLabelText("Time")).toHaveValue("14:30");
    expect(status()).toBe("We'll remind you on Mon, Mar 9 at 14:30.");
    unmount();
    renderEditor({ allDay: true, start: new Date(2026, 2, 10) });
    expect(screen.getByLabelText("Time")).toHaveValue("09:00");
    expect(screen.getAllByRole("button").map((b) => b.textContent)).toEqual(
      expect.arrayContaining(["1 day", "1 week"]),
    );
    expect(screen.queryByRole("button", { name: "10 minutes" })).not.toBeInTheDocument();
  });

  it("resets the time when the start moves, keeping the other fields", async () => {
    const user = userEvent.setup();
    const onAdd = vi.fn();
    const { rerender } = render(
      <CustomReminderEditor anchor={{ allDay: false, start: tenAm() }} chosen={[]} onAdd={onAdd} />,
    );
    await user.clear(screen.getByLabelText("Amount"));
    await user.type(screen.getByLabelText("Amount"), "2");
    rerender(
      <CustomReminderEditor
        anchor={{ allDay: false, start: new Date(2026, 2, 10, 16, 15) }}
        chosen={[]}
        onAdd={onAdd}
      />,
    );
    expect(screen.getByLabelText("Time")).toHaveValue("16:15");
    expect(screen.getByLabelText("Amount")).toHaveValue(2);
  });

  it.each([
    ["an empty amount", { amount: "" }, "Check the amount and the time."],
    ["five weeks", { amount: "5", quick: "1 week" }, "It can be up to 4 weeks before."],
    ["a time after the start", { amount: "0", time: "11:00" }, "That time is after the event starts."],
    ["a value already chosen", { quick: "1 hour" }, "That reminder is already there."],
  ])("reports %s", async (_name, input, text) => {
    const user = userEvent.setup();
    const { status } = renderEditor({ allDay: false, start: tenAm() }, [60]);
    if ("quick" in input) await user.click(screen.getByRole("button", { name: input.quick }));
    if ("amount" in input) {
      await user.clear(screen.getByLabelText("Amount"));
      if (input.amount) await user.type(screen.getByLabelText("Amount"), input.amount);
    }
    if ("time" in input) {
      await act(async () => {
        const time = screen.getByLabelText("Time");
        await user.clear(time);
        await user.type(time, input.time);
      });
    }
    expect(status()).toBe(text);
    expect(screen.getByRole("status")).toHaveClass("text-danger");
    expect(screen.getByRole("button", { name: "Add" })).toBeDisabled();
  });

  it("refuses to pass 31 reminders, and adds only the fresh values", async () => {
    const user = userEvent.setup();
    const full = Array.from({ length: 31 }, (_, i) => 1000 + i);
    const { status, unmount } = renderEditor({ allDay: false, start: tenAm() }, full);
    await user.click(screen.getByRole("button", { name: "10 minutes" }));
    expect(status()).toBe("Up to 31 reminders per event.");
    unmount();
    const { onAdd } = renderEditor({ allDay: false, start: tenAm() }, [1440]);
    await user.click(screen.getByRole("switch"));
    await user.click(screen.getByRole("button", { name: "Add" }));
    expect(onAdd).toHaveBeenCalledWith([0]);
  });
});
