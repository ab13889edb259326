// Counts in a sliding window, outside the request's transaction: after `failures` within `windowMs`, tries
// wait until the oldest ages out. `SignInGuard` counts failed sign-ins and code checks with it.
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
  wait(key: string, failures = this.limit.failures): number {
    const recent = this.recent(key);
    if (recent.length < failures) return 0;
    return Math.max(1, Math.ceil((recent[0]! + this.limit.windowMs - this.now()) / 1000));
  }

  miss(key: string): void {
    this.misses.set(key, [...this.recent(key), this.now()]);
  }

  count(key: string): number {
    return this.recent(key).length;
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

/** Misses one client may spread over many targets, as a multiple of the limit for one target. */
const SPREAD = 5;
/** Misses of one target from any clients after which each client gets a single one, as a multiple. */
const CROWDED = 2;

/**
 * Failed tries of a guessable secret (a password, a mailed code), counted per client and target: a client
 * that misses too often waits, for that target and, past a larger count, for any. A target missed from
 * many clients lets each of them only one miss, yet still lets a client that has not missed try, so no
 * amount of wrong guesses from elsewhere locks the owner out of their own account.
 */
export class SignInGuard {
  private readonly misses: Attempts;
  private readonly failures: number;

  constructor(now: () => number, limit: AttemptLimit = defaultAttemptLimit) {
    this.misses = new Attempts(now, limit);
    this.failures = limit.failures;
  }

  /** Seconds until the client may try the target again; 0 when it may try now. */
  wait(client: string, target: string): number {
    const own = `${client} ${target}`;
    const wait = Math.max(this.misses.wait(own), this.misses.wait(`${client} *`, this.failures * SPREAD));
    if (wait > 0) return wait;
    const crowded = this.misses.wait(`* ${target}`, this.failures * CROWDED);
    return crowded > 0 && this.misses.count(own) > 0 ? crowded : 0;
  }

  miss(client: string, target: string): void {
    for (const key of [`${client} ${target}`, `${client} *`, `* ${target}`]) this.misses.miss(key);
  }

  /** A success forgets the client's misses of that target. */
  pass(client: string, target: string): void {
    this.misses.forget(`${client} ${target}`);
  }

  clear(): void {
    this.misses.clear();
  }
}
