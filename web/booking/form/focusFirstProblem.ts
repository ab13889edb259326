// After a refused save the first problem may sit far above the button: take the focus (and the view) there.

const fieldSelector = "input, textarea, select, button, [tabindex]";
const problemSelector = '[aria-invalid="true"], [role="alert"], .text-danger';

/**
 * Focuses the first field marked invalid or, for a message outside any field, the first field of the
 * group it belongs to (the message itself when the group has none). False when nothing shows a problem.
 */
export function focusFirstProblem(root: HTMLElement): boolean {
  const problem = root.querySelector<HTMLElement>(problemSelector);
  if (!problem) return false;
  let target: HTMLElement | null = problem.matches(fieldSelector) ? problem : null;
  for (let group = problem.parentElement; !target && group && group !== root; group = group.parentElement)
    target = group.querySelector<HTMLElement>(fieldSelector);
  if (!target) {
    target = problem;
    target.tabIndex = -1;
  }
  target.focus();
  target.scrollIntoView?.({ block: "center" });
  return true;
}
