import { describe, expect, it } from "vitest";
import { recordingTokenStorage } from "@/test/storeFixture";
import {
  makeStore,
  selectCalendarView,
  selectThemePreference as selectTheme,
  sharedStorage,
  themeChanged,
  calendarViewChanged,
} from ".";

/** Windows of one program: one local storage, and each write heard by the other windows, as browsers do. */
function programWindows() {
  const data = new Map<string, string>();
  const windows: EventTarget[] = [];
  const localStorageOf = (self: EventTarget) =>
    ({
      getItem: (key: string) => data.get(key) ?? null,
      setItem: (key: string, value: string) => {
        if (data.get(key) === value) return;
        data.set(key, value);
        for (const other of windows.filter((w) => w !== self))
          queueMicrotask(() =>
            other.dispatchEvent(Object.assign(new Event("storage"), { key, newValue: value })),
          );
      },
      removeItem: (key: string) => void data.delete(key),
    }) as unknown as Storage;
  async function open() {
    const events = new EventTarget();
    windows.push(events);
    const storage = sharedStorage(() => localStorageOf(events));
    const made = makeStore({ storage, tokenStorage: recordingTokenStorage(), storageEvents: events });
    await new Promise<void>((resolve) => {
      const check = () => made.persistor.getState().bootstrapped && resolve();
      made.persistor.subscribe(check);
      check();
    });
    made.stopApiListeners();
    return made;
  }
  const stored = () => {
    const record = JSON.parse(data.get("persist:root") ?? "{}") as Record<string, string>;
    return JSON.parse(record.preferences ?? "{}") as Record<string, unknown>;
  };
  return { open, stored };
}

const settle = async (...stores: { persistor: { flush(): Promise<unknown> } }[]) => {
  for (let round = 0; round < 3; round++) {
    await new Promise((resolve) => setTimeout(resolve, 0));
    for (const s of stores) await s.persistor.flush();
  }
};

describe("windows sharing the persisted preferences", () => {
  it("a window that started earlier neither loses nor hides another window's change", async () => {
    const program = programWindows();
    const main = await program.open();
    const widget = await program.open();
    main.store.dispatch(themeChanged("dark"));
    await settle(main, widget);
    // The widget sees the main window's change...
    expect(selectTheme(widget.store.getState())).toBe("dark");
    // ...and its own later change is written beside it, not over it.
    widget.store.dispatch(calendarViewChanged("month"));
    await settle(main, widget);
    expect(program.stored()).toMatchObject({ theme: "dark", calendarView: "month" });
    expect(selectCalendarView(main.store.getState())).toBe("month");
  });

  it("two quick changes of one setting end with the last, in every window", async () => {
    const program = programWindows();
    const main = await program.open();
    const agenda = await program.open();
    main.store.dispatch(themeChanged("dark"));
    await main.persistor.flush();
    main.store.dispatch(themeChanged("light"));
    await settle(main, agenda);
    expect(program.stored()).toMatchObject({ theme: "light" });
    expect(selectTheme(agenda.store.getState())).toBe("light");
    expect(selectTheme(main.store.getState())).toBe("light");
  });

  it.each([
    ["the widget's change still unwritten when the main window's write reaches it", false],
    ["both written before either window hears the other", true],
  ])("changes made in two windows at once both show in each window, as stored: %s", async (_name, cross) => {
    const program = programWindows();
    const main = await program.open();
    const widget = await program.open();
    widget.store.dispatch(calendarViewChanged("month"));
    main.store.dispatch(themeChanged("dark"));
    // A flush writes at once; the other window hears of it a moment later.
    const flushed = main.persistor.flush();
    if (cross) await Promise.all([flushed, widget.persistor.flush()]);
    else await flushed;
    await settle(main, widget);
    expect(program.stored()).toMatchObject({ theme: "dark", calendarView: "month" });
    for (const window of [main, widget]) {
      expect(selectTheme(window.store.getState())).toBe("dark");
      expect(selectCalendarView(window.store.getState())).toBe("month");
    }
  });

  it("a stale write from a window that never heard the change keeps the change", async () => {
    const program = programWindows();
    const main = await program.open();
    const widget = await program.open();
    // The widget's storage event is lost (it was still starting): its own next write must merge.
    widget.stopStorageEvents();
    main.store.dispatch(themeChanged("dark"));
    await settle(main);
    widget.store.dispatch(calendarViewChanged("month"));
    await settle(widget);
    expect(program.stored()).toMatchObject({ theme: "dark", calendarView: "month" });
  });
});
