// The agenda (the grid's list view) opens at today: its scroller is moved so that the first listed day from
// today on stands at the top.

/**
 * Scrolls the list view inside `root` to the first listed day on or after `day` ("YYYY-MM-DD"). False while
 * no day is listed yet (the events are still loading), so the caller tries again once they are drawn.
 */
export function scrollAgendaToDay(root: HTMLElement, day: string): boolean {
  const days = [...root.querySelectorAll<HTMLElement>(".fc-list-day[data-date]")];
  if (days.length === 0) return false;
  const scroller = days[0]!.closest<HTMLElement>(".fc-scroller");
  const target = days.find((d) => (d.dataset.date ?? "") >= day);
  if (!scroller) return true;
  if (!target) {
    scroller.scrollTop = scroller.scrollHeight;
    return true;
  }
  scroller.scrollTop += target.getBoundingClientRect().top - scroller.getBoundingClientRect().top;
  return true;
}
