import { afterEach, describe, expect, it } from "vitest";
import type { AppCommand } from "@/core/shell";
import { createShortcutKeyHandler, isTypingTarget } from "./keyHandler";
import { shortcutHint, shortcutTable } from "./shortcutTable";

type Mods = Partial<Record<"ctrl" | "meta" | "alt" | "shift" | "repeat" | "prevented", boolean>>;
/** A key at a time (ms) on a target: "field" is a text input, "button" a button. */
type Press = [key: string, at: number, mods?: Mods, on?: "field" | "button"];

afterEach(() => document.body.replaceChildren());

function target(kind: Press[3]): EventTarget {
  if (!kind) return document.body;
  const element = document.createElement(kind === "field" ? "input" : "button");
  document.body.append(element);
  return element;
}

/** Runs the presses through one handler and gives the commands it dispatched and which it prevented. */
function run(presses: Press[], { dialog = false } = {}) {
  if (dialog) document.body.insertAdjacentHTML("beforeend", '<div role="dialog"></div>');
  let now = 0;
  const sent: AppCommand[] = [];
  const handle = createShortcutKeyHandler(
    () => now,
    (id) => sent.push(id),
  );
  const prevented: string[] = [];
  for (const [key, at, mods = {}, on] of presses) {
    now = at;
    handle({
      key,
      ctrlKey: !!mods.ctrl,
      metaKey: !!mods.meta,
      altKey: !!mods.alt,
      shiftKey: !!mods.shift,
      repeat: !!mods.repeat,
      defaultPrevented: !!mods.prevented,
      target: target(on),
      preventDefault: () => prevented.push(key),
    });
  }
  return { sent, prevented };
}

describe("the main window's key handler", () => {
  it.each<[string, Press[], AppCommand[], { dialog?: boolean }?]>([
    [
      "N held down makes one event",
      [
        ["n", 0],
        ["n", 30, { repeat: true }],
        ["n", 60, { repeat: true }],
      ],
      ["event.new"],
    ],
    [
      "Shift+N is N, and ? comes with its Shift",
      [
        ["N", 0, { shift: true }],
        ["?", 10, { shift: true }],
      ],
      ["event.new", "shortcuts.open"],
    ],
    ["T goes to today", [["t", 0]], ["calendar.today"]],
    ["a key the page already handled is left alone", [["n", 0, { prevented: true }]], []],
    ["typing n in a field does nothing", [["n", 0, {}, "field"]], []],
    [
      "Ctrl+K and F1 work in a field",
      [
        ["k", 0, { ctrl: true }, "field"],
        ["F1", 10, {}, "field"],
      ],
      ["palette.open", "help.open"],
    ],
    ["a button is not a field", [["n", 0, {}, "button"]], ["event.new"]],
    [
      "over a dialog ? and g do nothing",
      [
        ["?", 0],
        ["g", 10],
        ["c", 20],
      ],
      [],
      { dialog: true },
    ],
    ["over a dialog Ctrl+1 still navigates", [["1", 0, { ctrl: true }]], ["go.home"], { dialog: true }],
    [
      "G then C within 1.5 s",
      [
        ["g", 0],
        ["c", 1400],
      ],
      ["go.calendars"],
    ],
    [
      "G, two seconds, then C: nothing",
      [
        ["g", 0],
        ["c", 2000],
      ],
      [],
    ],
    [
      "G X C: nothing",
      [
        ["g", 0],
        ["x", 100],
        ["c", 200],
      ],
      [],
    ],
    [
      "G then an unknown key ends the chord; G again starts it",
      [
        ["g", 0],
        ["q", 100],
        ["g", 200],
        ["b", 300],
      ],
      ["go.booking"],
    ],
    [
      "G H, G S",
      [
        ["g", 0],
        ["h", 10],
        ["g", 20],
        ["s", 30],
      ],
      ["go.home", "go.settings"],
    ],
    ["Ctrl+Alt+K: nothing", [["k", 0, { ctrl: true, alt: true }]], []],
    ["Alt+F1 opens the help", [["F1", 0, { alt: true }]], ["help.open"]],
    [
      "Ctrl+Shift+K and Ctrl+Shift+1: nothing",
      [
        ["K", 0, { ctrl: true, shift: true }],
        ["!", 10, { ctrl: true, shift: true }],
      ],
      [],
    ],
    [
      "Ctrl+Shift+A copies availability; ⌘ is Ctrl",
      [
        ["A", 0, { ctrl: true, shift: true }],
        ["2", 10, { meta: true }],
      ],
      ["availability.copy", "go.calendars"],
    ],
    [
      "Ctrl+4, Ctrl+R and Ctrl+Q are not ours",
      [
        ["4", 0, { ctrl: true }],
        ["r", 10, { ctrl: true }],
        ["q", 20, { ctrl: true }],
      ],
      [],
    ],
    [
      "Alt or Ctrl with a single key: nothing",
      [
        ["n", 0, { alt: true }],
        ["t", 10, { ctrl: true }],
      ],
      [],
    ],
  ])("%s", (_name, presses, expected, options) => {
    expect(run(presses, options).sent).toEqual(expected);
  });

  it("prevents the default of the keys it runs only", () => {
    expect(
      run([
        ["g", 0],
        ["c", 10],
        ["x", 20],
        ["k", 30, { ctrl: true }],
      ]).prevented,
    ).toEqual(["c", "k"]);
  });
});

describe("isTypingTarget", () => {
  it.each([
    ['<input type="text">', true],
    ['<input type="email">', true],
    ["<input>", true],
    ['<input type="checkbox">', false],
    ['<input type="submit">', false],
    ['<input type="range">', false],
    ["<textarea></textarea>", true],
    ["<select></select>", true],
    ['<div role="combobox"></div>', true],
    ['<div role="searchbox"></div>', true],
    ['<div contenteditable="true"><b>x</b></div>', true],
    ['<div contenteditable="false"></div>', false],
    ["<button></button>", false],
    ["<div></div>", false],
  ])("%s → %s", (html, expected) => {
    document.body.innerHTML = html;
    const element = document.body.firstElementChild as HTMLElement;
    // Inside an editable block, its children are typed in too.
    const inner = element.firstElementChild ?? element;
    expect(isTypingTarget(inner)).toBe(expected);
  });

  it("is false for what is not an element", () => {
    expect(isTypingTarget(null)).toBe(false);
    expect(isTypingTarget(window)).toBe(false);
  });
});

describe("the shortcut table", () => {
  it("has 16 rows in 4 groups, in group order", () => {
    expect(shortcutTable).toHaveLength(16);
    const groups = shortcutTable.map((e) => e.group);
    expect([...new Set(groups)]).toEqual(["general", "navigation", "calendar", "palette"]);
  });

  it.each([
    ["palette", false, "Ctrl+K"],
    ["goHome", false, "G H"],
    ["copyAvailability", true, "⌘⇧A"],
    ["quickOpen", false, "Ctrl+Alt+Space"],
    ["quickOpen", true, "⌘⇧Space"],
    ["quit", false, "Ctrl+Q"],
    ["paletteMove", false, "↑"],
    ["nothing", false, undefined],
  ])("hint of %s (mac %s) is %s", (id, mac, hint) => {
    expect(shortcutHint(id, mac)).toBe(hint);
  });
});
