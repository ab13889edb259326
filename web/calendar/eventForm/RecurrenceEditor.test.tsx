import { fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeAll, describe, expect, it, vi } from "vitest";
import type { Recurrence } from "@/calendar/model/records";
import { setSystemZone, setTestLanguage } from "@/test/calendarI18n";
import { RecurrenceEditor } from "./RecurrenceEditor";

beforeAll(async () => {
  setSystemZone("America/Mexico_City");
  await setTestLanguage("en-US");
});

// Wednesday 18 November 2026, 10:00.
const start = () => new Date(2026, 10, 18, 10, 0);

describe("RecurrenceEditor", { timeout: 20_000 }, () => {
  it("names the presets after the start and reports the chosen rule", async () => {
    const user = userEvent.setup();
    const onChange = vi.fn<(r: Recurrence | null) => void>();
    render(<RecurrenceEditor start={start()} onChange={onChange} />);
    expect(onChange).toHaveBeenLastCalledWith(null);
    for (const name of ["Every week on Wednesday", "Every month on day 18", "Every year on November 18"]) {
      expect(screen.getByRole("radio", { name })).toBeInTheDocument();
    }
    await user.click(screen.getByRole("radio", { name: "Weekdays (Mon–Fri)" }));
    expect(onChange).toHaveBeenLastCalledWith(
      expect.objectContaining({ freq: "weekly", by_day: ["MO", "TU", "WE", "TH", "FR"] }),
    );
  });

  it("keeps the last weekday of a custom rule, drops the days for months, and ends as asked", async () => {
    const user = userEvent.setup();
    const onChange = vi.fn<(r: Recurrence | null) => void>();
    const { rerender } = render(<RecurrenceEditor start={start()} onChange={onChange} />);
    await user.click(screen.getByRole("radio", { name: "Custom…" }));
    const last = () => onChange.mock.lastCall![0];
    expect(last()).toEqual({ freq: "weekly", interval: 1, by_day: ["WE"], count: null, until: null });
    await user.click(screen.getByRole("button", { name: "Wednesday" }));
    expect(last()!.by_day).toEqual(["WE"]);
    await user.click(screen.getByRole("button", { name: "Friday" }));
    await user.click(screen.getByRole("button", { name: "week +1" }));
    expect(last()).toMatchObject({ interval: 2, by_day: ["WE", "FR"] });
    await user.click(screen.getByRole("radio", { name: "Months" }));
    expect(last()).toMatchObject({ freq: "monthly", by_day: [] });
    await user.click(screen.getByRole("radio", { name: "After" }));
    expect(last()).toMatchObject({ count: 10, until: null });
    await user.click(screen.getByRole("button", { name: "times -1" }));
    expect(last()).toMatchObject({ count: 9 });
    await user.click(screen.getByRole("radio", { name: "On" }));
    expect(last()).toMatchObject({ count: null, until: "2026-11-18" });
    const lastDay = screen.getByLabelText("Last day");
    // a date input takes a whole date at once
    fireEvent.change(lastDay, { target: { value: "2026-11-20" } });
    expect(last()).toMatchObject({ until: "2026-11-20" });
    // moving the start past the last day moves the last day with it
    rerender(<RecurrenceEditor start={new Date(2026, 10, 25, 10, 0)} onChange={onChange} />);
    expect(last()).toMatchObject({ until: "2026-11-25" });
    expect(lastDay).toHaveValue("2026-11-25");
  });
});
