import { describe, expect, it } from "vitest";
import { parseSurface } from "./parseSurface";

describe("parseSurface", () => {
  it.each([
    ["#/agenda", { kind: "agenda" }],
    ["#/agenda/", { kind: "agenda" }],
    ["#/widget/3", { kind: "widget", id: 3 }],
    ["#/widget/007", { kind: "widget", id: 7 }],
    ["#/widget/12/", { kind: "widget", id: 12 }],
    ["", { kind: "main" }],
    ["#", { kind: "main" }],
    ["#/", { kind: "main" }],
    ["#/calendars", { kind: "main" }],
    ["#/agenda//", { kind: "main" }],
    ["#/Agenda", { kind: "main" }],
    ["#/agenda/today", { kind: "main" }],
    ["#/agenda?x=1", { kind: "main" }],
    ["#/widget/", { kind: "main" }],
    ["#/widget/-3", { kind: "main" }],
    ["#/widget/+3", { kind: "main" }],
    ["#/widget/3a", { kind: "main" }],
    ["#/widget/3?x=1", { kind: "main" }],
    ["#/widget/3//", { kind: "main" }],
    ["#/Widget/3", { kind: "main" }],
    ["/agenda", { kind: "main" }],
  ])("%j is %j", (fragment, surface) => {
    expect(parseSurface(fragment)).toEqual(surface);
  });
});
