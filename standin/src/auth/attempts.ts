// Failed sign-ins and code checks, counted per account or address outside the request's transaction, so
// guessing slows down: after `failures` misses within `windowMs`, tries wait until the oldest ages out.
export interface AttemptLimit {
  failures: number;
  windowMs: number;
}

export const defaultAttemptLimit: AttemptLimit = { failures: 10, windowMs: 15 * 60_000 };

export class Attempts {
  private readonly misses = new Map<string, number[]>();

  constructor(
    private readonly now: () => number,
    private readonly limit: AttemptLimit = defaultAttemptLimit,
  ) {}

  /** Seconds until the key may be tried again; 0 when it may be tried now. */
  wait(key: string): number {
    const recent = this.recent(key);
    if (recent.length < this.limit.failures) return 0;
    return Math.max(1, Math.ceil((recent[0]! + this.limit.windowMs - this.now()) / 1000));
  }

  miss(key: string): void {
    this.misses.set(key, [...this.recent(key), this.now()]);
  }

  /** A success forgets the key's misses. */
  forget(key: string): void {
    this.misses.delete(key);
  }

  clear(): void {
    this.misses.clear();
  }

  private recent(key: string): number[] {
    const since = this.now() - this.limit.windowMs;
    const kept = (this.misses.get(key) ?? []).filter((at) => at > since);
    if (kept.length) this.misses.set(key, kept);
    else this.misses.delete(key);
    return kept;
  }
}
