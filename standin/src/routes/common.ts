// Small helpers shared by the route modules.
import { newToken, digest } from '../auth/secrets.ts';
import type { AuthedCtx, Ctx } from '../http/context.ts';
import { ApiError, invalid, notFound } from '../http/reply.ts';
import type { Account, Db, User } from '../store/model.ts';
import { nextId } from '../store/model.ts';
import { sessionUser } from '../domain/views.ts';

export function issueToken(
  ctx: Ctx,
  user: User,
  deviceName: string,
): { token: string; user: Record<string, unknown> } {
  const token = newToken();
  ctx.db.tokens.push({
    hash: digest(token),
    user_id: user.id,
    device_name: deviceName,
    created_at: new Date(ctx.now).toISOString(),
  });
  return { token, user: sessionUser(ctx.db, user) };
}

export function intParam(ctx: Ctx, name: string): number {
  const value = Number(ctx.params[name]);
  if (!Number.isSafeInteger(value)) throw notFound();
  return value;
}

export function ownAccount(ctx: AuthedCtx, id: number): Account {
  const account = ctx.db.accounts.find((a) => a.id === id && a.user_id === ctx.user.id);
  if (!account) throw notFound();
  return account;
}

/** The body must carry the field; used where a missing body is no request at all. */
export function requireObject(ctx: Ctx): void {
  if (ctx.body.root === null || typeof ctx.body.root !== 'object') throw invalid('', 'object');
}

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
    feed_token: null,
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
}

export function tooManyRequests(retryAfterSeconds: number): ApiError {
  return new ApiError(429, [{ pointer: null, key: 'tooOften' }], {
    'Retry-After': String(retryAfterSeconds),
  });
}

export const providers = ['google', 'microsoft'] as const;
