import { describe, expect, it } from "vitest";
import { DragMoves, dragLimitMs, dragSettleMs } from "./dragMoves";

describe("DragMoves", () => {
  type Step = ["started" | "released" | "answered", number];
  it.each<[string, Step[], number, boolean]>([
    ["no drag: a reported move is the manager's", [], 10, false],
    ["while the button is held", [["started", 0]], 5_000, true],
    [
      "just after the release",
      [
        ["started", 0],
        ["released", 900],
      ],
      900 + dragSettleMs,
      true,
    ],
    [
      "well after the release",
      [
        ["started", 0],
        ["released", 900],
      ],
      901 + dragSettleMs,
      false,
    ],
    [
      "a release heard before the host answered: the answer starts the moment again",
      [
        ["started", 0],
        ["released", 100],
        ["answered", 2_000],
      ],
      2_000 + dragSettleMs,
      true,
    ],
    [
      "an answer while the button is still held ends nothing",
      [
        ["started", 0],
        ["answered", 50],
      ],
      5_000,
      true,
    ],
    ["a release the page never heard of: counts no longer", [["started", 0]], dragLimitMs + 1, false],
    [
      "a new drag after an old one",
      [
        ["started", 0],
        ["released", 10],
        ["started", 9_000],
      ],
      9_500,
      true,
    ],
  ])("%s", (_name, steps, at, expected) => {
    const drag = new DragMoves();
    for (const [step, time] of steps) drag[step](time);
    expect(drag.isUserMove(at)).toBe(expected);
  });
});
