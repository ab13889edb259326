// Users, their sessions and their linked sign-in identities.
import type { OAuthProvider } from '../auth/oauth.ts';
import { digest, newToken } from '../auth/secrets.ts';
import type { Db, User } from '../store/model.ts';
import { nextId } from '../store/model.ts';
import { sessionUser } from './views.ts';

export const providers = ['google', 'microsoft'] as const;

export function newUser(
  db: Db,
  fields: Pick<User, 'name' | 'email' | 'password_hash'> & Partial<User>,
): User {
  const user: User = {
    id: nextId(db),
    phone: null,
    handle: null,
    avatar_url: null,
    locale: 'es-MX',
    time_zone: 'UTC',
    notifications: {
      reminder_minutes: [10],
      briefing_push: true,
      briefing_email: false,
      evening_push: false,
      change_push: true,
      travel_push: true,
    },
    home_assistant_webhook_url: null,
    feed_token_hash: null,
    last_sync_all_at: null,
    ...fields,
  };
  db.users.push(user);
  return user;
}

/** Removes a user and everything that belongs to them. */
export function deleteUser(db: Db, userId: number): void {
  const accountIds = new Set(db.accounts.filter((a) => a.user_id === userId).map((a) => a.id));
  db.users = db.users.filter((u) => u.id !== userId);
  db.tokens = db.tokens.filter((x) => x.user_id !== userId);
  db.identities = db.identities.filter((x) => x.user_id !== userId);
  db.biometrics = db.biometrics.filter((x) => x.user_id !== userId);
  db.accounts = db.accounts.filter((x) => x.user_id !== userId);
  db.calendars = db.calendars.filter((x) => !accountIds.has(x.account_id));
  db.events = db.events.filter((x) => x.user_id !== userId);
  db.dismissed = db.dismissed.filter((x) => x.user_id !== userId);
  db.booking_links = db.booking_links.filter((x) => x.user_id !== userId);
  db.bookings = db.bookings.filter((x) => x.user_id !== userId);
  db.profiles = db.profiles.filter((x) => x.user_id !== userId);
  db.blocks = db.blocks.filter((x) => x.user_id !== userId);
  db.invitations = db.invitations.filter((x) => x.user_id !== userId);
  db.media = db.media.filter((x) => x.user_id !== userId);
}

/**
 * Ends every session of the user but `keep` (the one asking): their tokens and biometric credentials, so a
 * changed password also locks out whoever learnt the old one. Any other kind of credential that signs the
 * user in belongs here too. Answers the digests of the tokens it revoked.
 */
export function revokeOtherSessions(db: Db, userId: number, keep: string): string[] {
  const revoked = db.tokens.filter((x) => x.user_id === userId && x.hash !== keep).map((x) => x.hash);
  db.tokens = db.tokens.filter((x) => x.user_id !== userId || x.hash === keep);
  db.biometrics = db.biometrics.filter((x) => x.user_id !== userId);
  return revoked;
}

/** The digests of the user's tokens. */
export function sessionsOf(db: Db, userId: number): string[] {
  return db.tokens.filter((x) => x.user_id === userId).map((x) => x.hash);
}

/** A new session: the token is handed out once and kept only as its digest. */
export function issueToken(
  db: Db,
  user: User,
  deviceName: string,
  now: number,
): { token: string; user: Record<string, unknown> } {
  const token = newToken();
  db.tokens.push({
    hash: digest(token),
    user_id: user.id,
    device_name: deviceName,
    created_at: new Date(now).toISOString(),
  });
  return { token, user: sessionUser(db, user) };
}

/**
 * Links a provider identity to the user, replacing their earlier one of that provider; false when the
 * identity already belongs to another user.
 */
export function linkIdentity(db: Db, userId: number, provider: OAuthProvider, email: string): boolean {
  const owner = db.identities.find((i) => i.provider === provider && i.email === email);
  if (owner) return owner.user_id === userId;
  db.identities = db.identities.filter((i) => !(i.user_id === userId && i.provider === provider));
  db.identities.push({ provider, email, user_id: userId });
  return true;
}
