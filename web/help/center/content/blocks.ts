import { desktopOnly, type HelpBlock, type HelpGotoTarget } from "@/help/center/model";

// Short builders for the content files, so the two languages read as prose.

export const text = (value: string, desktop = false): HelpBlock =>
  desktop ? { kind: "text", text: value, platforms: desktopOnly } : { kind: "text", text: value };
export const note = (value: string, desktop = false): HelpBlock =>
  desktop ? { kind: "note", text: value, platforms: desktopOnly } : { kind: "note", text: value };
export const steps = (values: readonly string[], desktop = false): HelpBlock =>
  desktop ? { kind: "steps", steps: values, platforms: desktopOnly } : { kind: "steps", steps: values };
export const goto = (target: HelpGotoTarget, desktop = false): HelpBlock =>
  desktop ? { kind: "goto", target, platforms: desktopOnly } : { kind: "goto", target };
export const shortcuts: HelpBlock = { kind: "shortcuts" };
