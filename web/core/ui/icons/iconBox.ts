import type { AnimatedIconProps } from "./AnimatedIcons";

/** 1.25 rem unless the caller gives a size of its own. */
export function iconClassName(className: string | undefined): string {
  const sized = className && /(^|\s)(size|w|h)-/.test(className);
  return `inline-block shrink-0 ${sized ? className : `size-5 ${className ?? ""}`}`.trim();
}

/** Hidden from assistive technology unless labelled; a labelled icon is an image. */
export function iconLabelProps(aria: Pick<AnimatedIconProps, "aria-hidden" | "aria-label">) {
  const label = aria["aria-label"];
  return {
    "aria-hidden": label ? undefined : (aria["aria-hidden"] ?? true),
    "aria-label": label,
    role: label ? "img" : undefined,
  };
}
