// Which "moved" reports of a widget window are the user's: those from a drag the page started until a
// moment after the button is up. The window manager also reports moves of its own (a place before the
// widget is placed, a place relative to its frame), and saving one of those loses the widget's real place.

/** Moves reported this long after the drag's end still belong to it (the manager's last report). */
export const dragSettleMs = 1_000;
/** A drag whose release the page never heard of stops counting after this long. */
export const dragLimitMs = 60_000;

export class DragMoves {
  private startedAt: number | null = null;
  private endedAt: number | null = null;

  started(now: number): void {
    this.startedAt = now;
    this.endedAt = null;
  }

  /** The button is up: the drag ends, and the manager's last reports still count for a moment. */
  released(now: number): void {
    if (this.startedAt !== null) this.endedAt = now;
  }

  /** The host has answered the request to move; a drag already released moves only now, so it counts again. */
  answered(now: number): void {
    if (this.endedAt !== null) this.endedAt = Math.max(this.endedAt, now);
  }

  isUserMove(now: number): boolean {
    if (this.startedAt === null) return false;
    if (this.endedAt === null) return now - this.startedAt <= dragLimitMs;
    return now - this.endedAt <= dragSettleMs;
  }
}
