// The service's clock: the real time, moved or frozen by the control routes for tests.
export class ServiceClock {
  private offset = 0;
  private frozenAt: number | null = null;

  readonly now = (): number => this.frozenAt ?? Date.now() + this.offset;

  /** Moves the clock to `at` (frozen there when asked); null goes back to the real time. */
  set(at: number | null, frozen: boolean): void {
    this.frozenAt = frozen ? at : null;
    this.offset = at === null ? 0 : at - Date.now();
  }
}
