import { render } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import {
  appCommandEvent,
  dispatchAppCommand,
  isAppCommand,
  useAppCommand,
  type AppCommand,
} from "./commandBus";

function Listener({ log, name }: { log: string[]; name: string }) {
  useAppCommand((id) => log.push(`${name}:${id}`));
  return null;
}

describe("command bus", () => {
  it("runs every mounted subscriber before dispatch returns, with the latest handler", () => {
    const log: string[] = [];
    const view = render(
      <>
        <Listener log={log} name="a" />
        <Listener log={log} name="b" />
      </>,
    );
    dispatchAppCommand("help.open");
    expect(log).toEqual(["a:help.open", "b:help.open"]);

    view.rerender(
      <>
        <Listener log={log} name="a2" />
        <Listener log={log} name="b" />
      </>,
    );
    dispatchAppCommand("calendar.view.month");
    expect(log.slice(2)).toEqual(["a2:calendar.view.month", "b:calendar.view.month"]);

    view.unmount();
    dispatchAppCommand("palette.open");
    expect(log).toHaveLength(4);
  });

  it("ignores ids it does not know", () => {
    const log: string[] = [];
    render(<Listener log={log} name="a" />);
    window.dispatchEvent(new CustomEvent(appCommandEvent, { detail: "rm.everything" }));
    window.dispatchEvent(new CustomEvent(appCommandEvent, { detail: 7 }));
    expect(log).toEqual([]);
    expect(["event.new", "calendar.view.agenda", "calendar.view.decade", "", null].map(isAppCommand)).toEqual(
      [true, true, false, false, false],
    );
    const typed: AppCommand = "theme.toggle";
    expect(isAppCommand(typed)).toBe(true);
  });
});
