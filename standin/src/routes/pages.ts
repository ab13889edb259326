// The service's browser pages for Google and Microsoft sign-in: the stand-in shows a small consent form
// in place of the provider's and returns to the program through its "tembrio:" links. Also serves
// uploaded pictures.
import type { Ctx, Route } from '../http/context.ts';
import { page } from '../http/routeTable.ts';
import { notFound, type Reply } from '../http/reply.ts';
import { escapeHtml, htmlPage as html } from '../http/html.ts';
import type { OAuthProvider } from '../auth/oauth.ts';
import { emailPattern } from '../validate.ts';
import { addAccount } from '../domain/accounts.ts';
import { linkIdentity } from '../domain/users.ts';

const intents = ['signin', 'signup', 'connect', 'link'] as const;
type Intent = (typeof intents)[number];

function params(ctx: Ctx): { provider: OAuthProvider; intent: Intent } {
  const { provider, intent } = ctx.params;
  if ((provider !== 'google' && provider !== 'microsoft') || !intents.includes(intent as Intent))
    throw notFound();
  return { provider, intent: intent as Intent };
}

function back(link: string): Reply {
  return html(302, 'Tembrio', `<p>Returning to the app… <a href="${escapeHtml(link)}">Open the app</a></p>`, {
    Location: link,
  });
}

function outcome(
  provider: string,
  intent: string,
  email: string,
  status: 'ok' | 'error',
  reason = '',
  message = '',
): Reply {
  const q = new URLSearchParams({ provider, email, intent, status, reason, message });
  return back(`tembrio://oauth-done?${q}`);
}

function consentPage(ctx: Ctx): Reply {
  const { provider, intent } = params(ctx);
  const ticket = ctx.query.get('ticket') ?? '';
  if ((intent === 'connect' || intent === 'link') && !ctx.services.oauth.tickets.peek(ticket))
    return html(400, 'Link expired', '<p>This link has expired. Start again from the app.</p>');
  const label = provider === 'google' ? 'Google' : 'Microsoft';
  return html(
    200,
    `${label} sign-in (local stand-in)`,
    `<h1>${label} (local stand-in)</h1><p>Choose the identity this provider reports.</p>
<form method="post" action="/desktop/oauth/${provider}/${intent}">
<input type="hidden" name="ticket" value="${escapeHtml(ticket)}">
<label>Email <input name="email" type="email" required value="${provider}.user@example.com"></label>
<label>Name <input name="name" required value="Provider User"></label>
<button type="submit">Continue</button></form>`,
  );
}

function consentAnswer(ctx: Ctx): Reply {
  const { provider, intent } = params(ctx);
  const email = ctx.body.str('/email', { required: true, max: 254 })?.toLowerCase() ?? '';
  const name = ctx.body.str('/name', { required: true, max: 255 }) ?? '';
  if (!emailPattern.test(email) || !name)
    return html(422, 'Check the form', '<p>Enter an e-mail and a name.</p>');
  if (intent === 'signin' || intent === 'signup')
    return back(`tembrio://auth?code=${ctx.services.oauth.codes.put({ provider, email, name })}`);
  const ticketKey = ctx.body.str('/ticket', { max: 200 }) ?? '';
  const ticket = ctx.services.oauth.tickets.peek(ticketKey);
  if (!ticket || ticket.intent !== intent || ticket.provider !== provider)
    return outcome(
      provider,
      intent,
      email,
      'error',
      'expired',
      'This link has expired. Start again from the app.',
    );
  ctx.afterCommit(() => ctx.services.oauth.tickets.take(ticketKey));
  if (intent === 'link') {
    if (!linkIdentity(ctx.db, ticket.user_id, provider, email))
      return outcome(provider, intent, email, 'error', 'taken', 'This identity belongs to another account.');
    return outcome(provider, intent, email, 'ok');
  }
  const existing = ctx.db.accounts.find(
    (a) => a.user_id === ticket.user_id && a.provider === provider && a.email === email,
  );
  if (existing) existing.sync_error = false;
  else
    addAccount(ctx.db, ticket.user_id, provider, email, [{ name: email, writable: true }], {
      last_synced_at: new Date(ctx.now).toISOString(),
    });
  return outcome(provider, intent, email, 'ok');
}

function serveMedia(ctx: Ctx): Reply {
  const media = ctx.db.media.find((m) => m.id === ctx.params.id);
  const bytes = media && ctx.services.blobs.get(media.id);
  if (!media || !bytes) throw notFound();
  return { status: 200, raw: { contentType: media.content_type, bytes } };
}

export const pageRoutes: readonly Route[] = [
  page('GET', 'desktop/oauth/{provider}/{intent}', consentPage),
  page('POST', 'desktop/oauth/{provider}/{intent}', consentAnswer, 'form'),
  page('GET', 'media/{id}', serveMedia),
];
