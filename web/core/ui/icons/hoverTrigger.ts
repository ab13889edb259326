// Animated icons play when the control they sit in is hovered or focused, not only the icon itself.

export const pressableSelector =
  'button, a, label, [role="button"], [role="link"], [role="menuitem"], [role="option"], [role="tab"], [role="switch"]';

export interface HoverHandlers {
  enter(): void;
  leave(): void;
}

/** Listens on the nearest pressable ancestor (or the icon itself); returns the removal. */
export function attachHoverTrigger(icon: Element, handlers: HoverHandlers): () => void {
  const target: Element = icon.closest(pressableSelector) ?? icon;
  const enter = () => handlers.enter();
  const leave = () => handlers.leave();
  target.addEventListener("pointerenter", enter);
  target.addEventListener("pointerleave", leave);
  target.addEventListener("focus", enter);
  target.addEventListener("blur", leave);
  return () => {
    target.removeEventListener("pointerenter", enter);
    target.removeEventListener("pointerleave", leave);
    target.removeEventListener("focus", enter);
    target.removeEventListener("blur", leave);
  };
}
