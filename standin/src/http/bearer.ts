// The API token of a request: its "Authorization: Bearer" header (the scheme in any case, as HTTP has it),
// looked up by digest.
import { digest } from '../auth/secrets.ts';
import { t, type Lang } from '../i18n.ts';
import type { AuthedCtx, Ctx } from './context.ts';
import type { Reply } from './reply.ts';
import type { Db, User } from '../store/model.ts';

/** The token's record and user in that data, or null when the header names no live session. */
export function tokenOwner(db: Db, header: string | undefined): { user: User; hash: string } | null {
  const m = /^bearer\s+([A-Za-z0-9_-]{20,200})$/i.exec(header ?? '');
  if (!m) return null;
  const hash = digest(m[1]!);
  const record = db.tokens.find((tk) => tk.hash === hash);
  const user = record && db.users.find((u) => u.id === record.user_id);
  return user ? { user, hash } : null;
}

export function authenticate(ctx: Ctx, header: string | undefined): AuthedCtx | null {
  const owner = tokenOwner(ctx.db, header);
  return owner ? { ...ctx, user: owner.user, tokenHash: owner.hash } : null;
}

export function unauthenticated(lang: Lang): Reply {
  return {
    status: 401,
    body: { errors: [{ title: 'Not signed in', detail: t(lang, 'unauthenticated') }] },
    headers: { 'WWW-Authenticate': 'Bearer' },
  };
}
