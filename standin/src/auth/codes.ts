// One-time codes "sent" by e-mail or phone. They live in memory only, outside the request's
// transaction: a wrong guess must count even though its request fails.
import { Attempts } from './attempts.ts';
import { sixDigitCode } from './secrets.ts';

const LIFETIME_MS = 15 * 60_000;
const MAX_WRONG = 5;
/** Messages one address may be sent in an hour, codes and notices alike. */
const SENDS_PER_HOUR = 10;

export type CodePurpose = 'register' | 'phone' | 'deletion';

interface Pending {
  code: string;
  expires: number;
  wrong: number;
}

export interface SentCode {
  purpose: CodePurpose;
  address: string;
  code: string;
  at: string;
}

export class CodeBook {
  private readonly pending = new Map<string, Pending>();
  private readonly sent: SentCode[] = [];
  private readonly sends: Attempts;

  constructor(
    private readonly now: () => number,
    private readonly log: (line: string) => void,
  ) {
    this.sends = new Attempts(now, { failures: SENDS_PER_HOUR, windowMs: 60 * 60_000 });
  }

  /** Seconds until the address may be sent another message; 0 when it may now. */
  sendWait(address: string): number {
    return this.sends.wait(address);
  }

  /** A message in place of a code, for an address that must not learn more by getting none. */
  notify(address: string, text: string): void {
    this.sends.miss(address);
    this.log(`[mail] to ${address}: ${text}`);
  }

  issue(purpose: CodePurpose, address: string): string {
    this.sends.miss(address);
    const code = sixDigitCode();
    this.pending.set(`${purpose}:${address}`, { code, expires: this.now() + LIFETIME_MS, wrong: 0 });
    this.sent.push({ purpose, address, code, at: new Date(this.now()).toISOString() });
    if (this.sent.length > 200) this.sent.shift();
    this.log(`[mail] ${purpose} code for ${address}: ${code}`);
    return code;
  }

  /** True when the code matches; a match is used up only by `consume`. Too many wrong tries void it. */
  check(purpose: CodePurpose, address: string, code: string): boolean {
    const key = `${purpose}:${address}`;
    const entry = this.pending.get(key);
    if (!entry || entry.expires < this.now()) return false;
    if (entry.code === code) return true;
    entry.wrong += 1;
    if (entry.wrong >= MAX_WRONG) this.pending.delete(key);
    return false;
  }

  consume(purpose: CodePurpose, address: string): void {
    this.pending.delete(`${purpose}:${address}`);
  }

  last(address: string, purpose?: CodePurpose): SentCode | null {
    for (let i = this.sent.length - 1; i >= 0; i -= 1) {
      const s = this.sent[i]!;
      if (s.address === address && (!purpose || s.purpose === purpose)) return s;
    }
    return null;
  }

  clear(): void {
    this.sends.clear();
    this.pending.clear();
    this.sent.length = 0;
  }
}
