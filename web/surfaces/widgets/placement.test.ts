import { afterEach, describe, expect, it } from "vitest";
import { defaultWidget, type Widget } from "@/core/store";
import { effectiveWidgets, widgetWindowOf } from "./effectiveWidgets";
import {
  clampToWorkArea,
  monitorKey,
  parsePlacement,
  placementMonitors,
  placeWidget,
  readMonitor,
  readMonitors,
  readPlacement,
  removePlacement,
  savePlacement,
  slotOf,
  widgetPositionKey,
  type HostMonitor,
  type PlacementMonitor,
} from "./placement";

const hostMonitor = (name: string | null, x: number, width: number, height: number, workHeight = height) =>
  ({
    name,
    position: { x, y: 0 },
    size: { width, height },
    workArea: { position: { x, y: 0 }, size: { width, height: workHeight } },
    scaleFactor: 1,
  }) satisfies HostMonitor;

const primary: PlacementMonitor = {
  key: "DELL@1920x1080",
  workArea: { x: 0, y: 0, width: 1920, height: 1040 },
};
const side: PlacementMonitor = {
  key: "LG@2560x1440",
  workArea: { x: 1920, y: 0, width: 2560, height: 1440 },
};
const today = { width: 300, height: 320 };

describe("placeWidget", () => {
  it.each([
    [
      "widget 2, nothing stored: the second slot down the right edge",
      {},
      null,
      [primary],
      slotOf(2),
      { x: 1596, y: 368 },
    ],
    ["widget 4 shares slot 0 with widget 1", {}, null, [primary], slotOf(4), { x: 1596, y: 24 }],
    [
      "the last monitor's place",
      { "LG@2560x1440": { x: 2000, y: 100 }, "DELL@1920x1080": { x: 5, y: 5 } },
      "LG@2560x1440",
      [primary, side],
      0,
      { x: 2000, y: 100 },
    ],
    [
      "last monitor gone: the first present one with a place",
      { "HP@1280x1024": { x: 9, y: 9 }, "LG@2560x1440": { x: 2100, y: 50 } },
      "HP@1280x1024",
      [primary, side],
      0,
      { x: 2100, y: 50 },
    ],
    [
      "no stored monitor present: the default slot on the primary",
      { "HP@1280x1024": { x: 9, y: 9 } },
      "HP@1280x1024",
      [primary, side],
      1,
      { x: 1596, y: 368 },
    ],
    [
      "partly off-screen: clamped",
      { "DELL@1920x1080": { x: 1900, y: -40 } },
      "DELL@1920x1080",
      [primary],
      0,
      { x: 1620, y: 0 },
    ],
    [
      "outside every work area: back inside its monitor's",
      { "DELL@1920x1080": { x: 9000, y: 9000 } },
      null,
      [primary],
      0,
      { x: 1620, y: 720 },
    ],
  ])("%s", (_name, byScreen, last, monitors, slot, expected) => {
    expect(placeWidget({ byScreen, last }, monitors, today, slot)).toEqual(expected);
  });

  it("no monitors: nowhere to go", () => {
    expect(placeWidget({ byScreen: {}, last: null }, [], today, 0)).toBeNull();
  });

  it.each([
    ["inside stays, rounded", { x: 110.4, y: 60.6 }, { width: 10, height: 10 }, { x: 110, y: 61 }],
    ["past the right and bottom edges", { x: 500, y: 500 }, { width: 10, height: 10 }, { x: 290, y: 140 }],
    ["left of and above the area", { x: -5, y: 0 }, { width: 10, height: 10 }, { x: 100, y: 50 }],
    ["larger than the area: its top-left corner", { x: 500, y: 500 }, today, { x: 100, y: 50 }],
  ])("clampToWorkArea: %s", (_name, p, size, expected) => {
    expect(clampToWorkArea(p, size, { x: 100, y: 50, width: 200, height: 100 })).toEqual(expected);
  });
});

describe("monitors", () => {
  it("keys a monitor by name and resolution", () => {
    expect(monitorKey(hostMonitor("DELL U2720Q", 0, 3840, 2160))).toBe("DELL U2720Q@3840x2160");
    expect(monitorKey(hostMonitor(null, 0, 1920, 1080))).toBe("screen@1920x1080");
    expect(monitorKey(hostMonitor("", 0, 1920, 1080))).toBe("screen@1920x1080");
  });

  it("puts the primary first and leaves out another of the same key", () => {
    const a = hostMonitor("A", 0, 1920, 1080, 1040);
    const b = hostMonitor("B", 1920, 1280, 1024);
    const twin = hostMonitor("A", 3200, 1920, 1080);
    expect(placementMonitors(b, [a, b, twin])).toEqual([
      { key: "B@1280x1024", workArea: { x: 1920, y: 0, width: 1280, height: 1024 } },
      { key: "A@1920x1080", workArea: { x: 0, y: 0, width: 1920, height: 1040 } },
      { key: "A@1920x1080", workArea: { x: 3200, y: 0, width: 1920, height: 1080 } },
    ]);
  });
});

describe("the host's monitor replies", () => {
  const good = hostMonitor("A", 0, 1920, 1080);
  it.each([
    ["a list of monitors", [good], [good]],
    ["no list (null)", null, []],
    ["not a list", { 0: good }, []],
    ["entries that are not monitors are left out", [good, null, { name: "B" }, 7], [good]],
    [
      "no name and no scale read as the defaults",
      [{ ...good, name: 3, scaleFactor: "x" }],
      [{ ...good, name: null, scaleFactor: 1 }],
    ],
  ])("readMonitors: %s", (_name, reply, expected) => {
    expect(readMonitors(reply)).toEqual(expected);
  });

  it("readMonitor: a monitor, or null for none or a malformed one", () => {
    expect(readMonitor(good)).toEqual(good);
    expect(readMonitor(null)).toBeNull();
    expect(readMonitor({ ...good, workArea: { position: { x: 0, y: 0 } } })).toBeNull();
  });

  it("no monitor list but a primary: the widget still lands inside the primary's work area", () => {
    const monitors = placementMonitors(readMonitor(good), readMonitors(null));
    expect(placeWidget({ byScreen: {}, last: null }, monitors, today, 0)).toEqual({ x: 1596, y: 24 });
  });
});

describe("stored placement", () => {
  afterEach(() => localStorage.clear());
  const empty = { byScreen: {}, last: null };

  it.each([
    ["missing", null, empty],
    ["not JSON", "{", empty],
    ["not an object", "[1]", empty],
    ["no byScreen", '{"last":"a"}', empty],
    ["byScreen not an object", '{"byScreen":3}', empty],
    [
      "a good record",
      '{"byScreen":{"a@1x1":{"x":1,"y":2}},"last":"a@1x1"}',
      { byScreen: { "a@1x1": { x: 1, y: 2 } }, last: "a@1x1" },
    ],
    [
      "entries that are not positions are left out",
      '{"byScreen":{"a":{"x":"1","y":2},"b":{"x":3,"y":4}},"last":5}',
      { byScreen: { b: { x: 3, y: 4 } }, last: null },
    ],
  ])("%s", (_name, text, expected) => {
    expect(parsePlacement(text)).toEqual(expected);
  });

  it("saves per monitor, keeps the others, and is removed with its widget", () => {
    savePlacement(3, "a@1x1", { x: 1, y: 2 });
    savePlacement(3, "b@2x2", { x: 3, y: 4 });
    expect(JSON.parse(localStorage.getItem(widgetPositionKey(3)) ?? "null")).toEqual({
      byScreen: { "a@1x1": { x: 1, y: 2 }, "b@2x2": { x: 3, y: 4 } },
      last: "b@2x2",
    });
    removePlacement(3);
    expect(readPlacement(3)).toEqual(empty);
  });
});

describe("effective widget list", () => {
  const stored = (id: number, changes: Record<string, string> = {}) =>
    ({ id, ...defaultWidget, ...changes }) as unknown as Widget;

  it("is empty while off, five at most, with unknown options replaced by the default widget's", () => {
    const six = [1, 2, 3, 4, 5, 6].map((id) => stored(id));
    expect(effectiveWidgets(false, six)).toEqual([]);
    expect(effectiveWidgets(true, six).map((w) => w.id)).toEqual([1, 2, 3, 4, 5]);
    const odd = stored(7, { layout: "calendar", accent: "gold", theme: "sepia", mode: "top" });
    expect(effectiveWidgets(true, [odd])).toEqual([
      { id: 7, accent: "coral", layout: "next", theme: "auto", mode: "top" },
    ]);
  });

  it.each([
    [stored(1, { layout: "week", mode: "top" }), { id: 1, onTop: true, width: 360, height: 330 }],
    [stored(2, { layout: "clock" }), { id: 2, onTop: false, width: 300, height: 180 }],
  ])("window of %j", (widget, expected) => {
    expect(widgetWindowOf(widget)).toEqual(expected);
  });
});
