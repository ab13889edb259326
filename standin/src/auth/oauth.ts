// The browser sign-in road of the stand-in: one-use tickets for signed-in flows, one-use codes that the
// program exchanges after "signin"/"signup", and identity tokens (reusable until they expire, like the
// providers' own) for social registration, sign-in and linking. Memory only.
import { newToken } from './secrets.ts';

const LIFETIME_MS = 10 * 60_000;
// A code goes back to the program at once; a short life leaves a leaked one little use.
export const CODE_LIFETIME_MS = 2 * 60_000;

export type OAuthProvider = 'google' | 'microsoft';

export interface ProviderIdentity {
  provider: OAuthProvider;
  email: string;
  name: string;
}

export interface Ticket {
  user_id: number;
  intent: 'connect' | 'link';
  provider: OAuthProvider;
}

class OneUse<T> {
  private readonly items = new Map<string, { value: T; expires: number }>();
  constructor(
    private readonly now: () => number,
    private readonly lifetimeMs = LIFETIME_MS,
  ) {}

  put(value: T): string {
    const key = newToken();
    this.items.set(key, { value, expires: this.now() + this.lifetimeMs });
    return key;
  }

  peek(key: string): T | null {
    const item = this.items.get(key);
    return item && item.expires >= this.now() ? item.value : null;
  }

  take(key: string): void {
    this.items.delete(key);
  }

  clear(): void {
    this.items.clear();
  }
}

export class OAuthBook {
  readonly tickets: OneUse<Ticket>;
  readonly codes: OneUse<ProviderIdentity>;
  readonly idTokens: OneUse<ProviderIdentity>;

  constructor(now: () => number) {
    this.tickets = new OneUse(now);
    this.codes = new OneUse(now, CODE_LIFETIME_MS);
    this.idTokens = new OneUse(now);
  }

  clear(): void {
    this.tickets.clear();
    this.codes.clear();
    this.idTokens.clear();
  }
}
