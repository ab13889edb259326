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
  freeSpot,
  overlaps,
  planWidgetPlaces,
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
  scale: 1,
};
const side: PlacementMonitor = {
  key: "LG@2560x1440",
  workArea: { x: 1920, y: 0, width: 2560, height: 1440 },
  scale: 1,
};
const today = { width: 300, height: 320 };

describe("placeWidget", () => {
  it.each([
    ["nothing stored, nothing taken: the top of the right edge", {}, null, [primary], [], { x: 1596, y: 24 }],
    [
      "nothing stored: below the widget already there",
      {},
      null,
      [primary],
      [{ x: 1596, y: 24, width: 300, height: 160 }],
      { x: 1596, y: 208 },
    ],
    [
      "the last monitor's place",
      { "LG@2560x1440": { x: 2000, y: 100 }, "DELL@1920x1080": { x: 5, y: 5 } },
      "LG@2560x1440",
      [primary, side],
      [],
      { x: 2000, y: 100 },
    ],
    [
      "last monitor gone: the first present one with a place",
      { "HP@1280x1024": { x: 9, y: 9 }, "LG@2560x1440": { x: 2100, y: 50 } },
      "HP@1280x1024",
      [primary, side],
      [],
      { x: 2100, y: 50 },
    ],
    [
      "no stored monitor present: a free spot on the primary",
      { "HP@1280x1024": { x: 9, y: 9 } },
      "HP@1280x1024",
      [primary, side],
      [],
      { x: 1596, y: 24 },
    ],
    [
      "partly off-screen: clamped",
      { "DELL@1920x1080": { x: 1900, y: -40 } },
      "DELL@1920x1080",
      [primary],
      [],
      { x: 1620, y: 0 },
    ],
    [
      "outside every work area: back inside its monitor's",
      { "DELL@1920x1080": { x: 9000, y: 9000 } },
      null,
      [primary],
      [],
      { x: 1620, y: 720 },
    ],
  ])("%s", (_name, byScreen, last, monitors, taken, expected) => {
    expect(placeWidget({ byScreen, last }, monitors, today, taken)).toEqual(expected);
  });

  it("no monitors: nowhere to go", () => {
    expect(placeWidget({ byScreen: {}, last: null }, [], today)).toBeNull();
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

describe("planWidgetPlaces", () => {
  const sizes = { next: { width: 300, height: 160 }, today, week: { width: 360, height: 330 } };
  const clock = { width: 300, height: 180 };
  const stored = (places: Record<number, { x: number; y: number }>) => (id: number) => {
    const p = places[id];
    return p ? { byScreen: { [primary.key]: p }, last: primary.key } : { byScreen: {}, last: null };
  };
  const positions = (plan: ReturnType<typeof planWidgetPlaces>) =>
    Object.fromEntries([...plan].map(([id, place]) => [id, place.position]));

  it("five new widgets of mixed layouts: down the right edge, then a column to the left, none over another", () => {
    const widgets = [
      { id: 1, size: sizes.next },
      { id: 2, size: sizes.today },
      { id: 3, size: sizes.week },
      { id: 4, size: clock },
      { id: 5, size: sizes.next },
    ];
    const plan = planWidgetPlaces(widgets, stored({}), [primary]);
    expect(positions(plan)).toEqual({
      1: { x: 1596, y: 24 },
      2: { x: 1596, y: 208 },
      3: { x: 1536, y: 552 },
      4: { x: 1272, y: 24 },
      5: { x: 1272, y: 228 },
    });
    expect([...plan.values()].every((p) => !p.remembered && p.key === primary.key)).toBe(true);
    const rects = widgets.map((w) => ({ ...plan.get(w.id)!.position, ...w.size }));
    for (const [i, a] of rects.entries())
      for (const b of rects.slice(i + 1)) expect(overlaps(a, b), JSON.stringify([a, b])).toBe(false);
  });

  it.each([
    [
      "a new widget keeps clear of a remembered one",
      { 1: { x: 1596, y: 24 } },
      null,
      { 1: { x: 1596, y: 24 }, 2: { x: 1596, y: 368 } },
    ],
    [
      "a grown widget over the next one takes a free spot",
      { 1: { x: 1596, y: 24 }, 2: { x: 1596, y: 208 } },
      1,
      { 1: { x: 1596, y: 392 }, 2: { x: 1596, y: 208 } },
    ],
    [
      "a grown widget that covers nothing stays",
      { 1: { x: 1596, y: 24 }, 2: { x: 1596, y: 600 } },
      1,
      { 1: { x: 1596, y: 24 }, 2: { x: 1596, y: 600 } },
    ],
    [
      "without a grown widget, remembered places stay even when they overlap",
      { 1: { x: 1596, y: 24 }, 2: { x: 1596, y: 208 } },
      null,
      { 1: { x: 1596, y: 24 }, 2: { x: 1596, y: 208 } },
    ],
  ])("%s", (_name, places, yielding, expected) => {
    const widgets = [
      { id: 1, size: today },
      { id: 2, size: sizes.next },
    ];
    expect(positions(planWidgetPlaces(widgets, stored(places), [primary], yielding))).toEqual(expected);
  });

  it("a full work area still puts a widget on no other widget's corner", () => {
    const area = { x: 0, y: 0, width: 400, height: 300 };
    expect(freeSpot(area, sizes.next, [{ x: 76, y: 24, ...sizes.next }])).toEqual({ x: 52, y: 48 });
  });

  it("no monitors: no places", () => {
    expect(planWidgetPlaces([{ id: 1, size: today }], stored({}), []).size).toBe(0);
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
      { key: "B@1280x1024", workArea: { x: 1920, y: 0, width: 1280, height: 1024 }, scale: 1 },
      { key: "A@1920x1080", workArea: { x: 0, y: 0, width: 1920, height: 1040 }, scale: 1 },
      { key: "A@1920x1080", workArea: { x: 3200, y: 0, width: 1920, height: 1080 }, scale: 1 },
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
    expect(placeWidget({ byScreen: {}, last: null }, monitors, today)).toEqual({ x: 1596, y: 24 });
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
