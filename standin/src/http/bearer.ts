// The API token of a request: its "Authorization: Bearer" header (the scheme in any case, as HTTP has it),
// looked up by digest.
import { digest } from '../auth/secrets.ts';
import { t, type Lang } from '../i18n.ts';
import type { AuthedCtx, Ctx } from './context.ts';
import type { Reply } from './reply.ts';

export function authenticate(ctx: Ctx, header: string | undefined): AuthedCtx | null {
  const m = /^bearer\s+([A-Za-z0-9_-]{20,200})$/i.exec(header ?? '');
  if (!m) return null;
  const hash = digest(m[1]!);
  const record = ctx.db.tokens.find((tk) => tk.hash === hash);
  const user = record && ctx.db.users.find((u) => u.id === record.user_id);
  return user ? { ...ctx, user, tokenHash: hash } : null;
}

export function unauthenticated(lang: Lang): Reply {
  return {
    status: 401,
    body: { errors: [{ title: 'Not signed in', detail: t(lang, 'unauthenticated') }] },
    headers: { 'WWW-Authenticate': 'Bearer' },
  };
}
