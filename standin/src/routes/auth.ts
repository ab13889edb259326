// Sign-in, registration, codes, browser sign-in exchange, biometric credentials, linked identities,
// password and account deletion.
import { hashPassword, newToken, digest, sameDigest, verifyPassword } from '../auth/secrets.ts';
import type { CodePurpose } from '../auth/codes.ts';
import type { OAuthProvider } from '../auth/oauth.ts';
import type { AuthedCtx, Ctx, Route } from '../http/context.ts';
import { get, post, put, del, open } from '../http/routeTable.ts';
import { ApiError, invalid, notFound, ok, tooManyRequests, type Reply } from '../http/reply.ts';
import { t } from '../i18n.ts';
import { nextId } from '../store/model.ts';
import { sessionUser } from '../domain/views.ts';
import { intParam } from '../http/params.ts';
import {
  deleteUser,
  issueToken,
  linkIdentity,
  newUser,
  providers,
  revokeOtherSessions,
  sessionsOf,
} from '../domain/users.ts';

const phonePattern = /^\+[1-9]\d{7,14}$/;
/** Checked against when no account (or no password) answers to an address, so that costs the same. */
const UNKNOWN_ACCOUNT_HASH = hashPassword(newToken());

function providerParam(ctx: Ctx): OAuthProvider {
  const p = ctx.params.provider;
  if (p !== 'google' && p !== 'microsoft') throw notFound();
  return p;
}

function deviceName(ctx: Ctx): string | undefined {
  return ctx.body.str('/device_name', { required: true, max: 255 }) ?? undefined;
}

/**
 * One try of a guessable secret (a password, a mailed code) of `target`, under the limits of the asking
 * client: refused with 429 while it waits out its misses; a miss counts, a success clears the client's
 * misses of the target once its request commits.
 */
function attempt(ctx: Ctx, target: string, passes: () => boolean): boolean {
  const { attempts } = ctx.services;
  const wait = attempts.wait(ctx.client, target);
  if (wait > 0) throw tooManyRequests(wait, 'tooManyAttempts');
  if (!passes()) {
    attempts.miss(ctx.client, target);
    return false;
  }
  ctx.afterCommit(() => attempts.pass(ctx.client, target));
  return true;
}

/** A code "sent" to the address, within the messages an address may get in an hour. */
function sendCode(ctx: Ctx, purpose: CodePurpose, address: string): void {
  const wait = ctx.services.codes.sendWait(address);
  if (wait > 0) throw tooManyRequests(wait);
  ctx.services.codes.issue(purpose, address);
}

function checkCode(ctx: Ctx, purpose: CodePurpose, address: string, code: string): boolean {
  return attempt(ctx, `code:${purpose}:${address}`, () => ctx.services.codes.check(purpose, address, code));
}

/** A phone confirmation in place of an e-mail code: {phone, phone_code}. */
function checkPhone(ctx: Ctx): string | null {
  const phone = ctx.body.str('/phone', { required: true, pattern: phonePattern });
  const code = ctx.body.str('/phone_code', { required: true, pattern: /^\d{6}$/ });
  if (phone && code && !checkCode(ctx, 'phone', phone, code)) ctx.body.fail('/phone_code', 'codeInvalid');
  if (phone && code) ctx.afterCommit(() => ctx.services.codes.consume('phone', phone));
  return phone ?? null;
}

function signIn(ctx: Ctx): Reply {
  const b = ctx.body;
  const email = b.email('/email', { required: true });
  const password = b.str('/password', { required: true, trim: false, max: 1000 });
  const device = deviceName(ctx);
  b.check();
  const user = ctx.db.users.find((u) => u.email === email);
  // An unknown address (or one without a password) costs the same hash as a known one: the time of the
  // answer does not tell whether the account exists.
  const hash = user?.password_hash ?? UNKNOWN_ACCOUNT_HASH;
  const passes = attempt(
    ctx,
    `login:${email}`,
    () => verifyPassword(password!, hash) && !!user?.password_hash,
  );
  if (!passes || !user) throw invalid('/email', 'credentials');
  return ok(issueToken(ctx.db, user, device!, ctx.now));
}

function sendEmailCode(ctx: Ctx): Reply {
  const email = ctx.body.email('/email', { required: true });
  ctx.body.check();
  // The answer is the same whether the address has an account: its owner learns it from the mail.
  if (ctx.db.users.some((u) => u.email === email)) {
    const wait = ctx.services.codes.sendWait(email!);
    if (wait > 0) throw tooManyRequests(wait);
    ctx.services.codes.notify(email!, 'this address already has an account; sign in or reset its password');
  } else sendCode(ctx, 'register', email!);
  return ok(null, t(ctx.lang, 'codeSent'));
}

function sendPhoneCode(ctx: Ctx): Reply {
  ctx.body.str('/channel', { required: true, oneOf: ['sms', 'whatsapp'] });
  const phone = ctx.body.str('/phone', { required: true, pattern: phonePattern });
  ctx.body.check();
  sendCode(ctx, 'phone', phone!);
  return ok(null, t(ctx.lang, 'codeSent'));
}

function register(ctx: Ctx): Reply {
  const b = ctx.body;
  const name = b.str('/name', { required: true, max: 255 });
  const email = b.email('/email', { required: true });
  const password = b.str('/password', { required: true, trim: false, min: 8, max: 1000 });
  const confirmation = b.str('/password_confirmation', { required: true, trim: false, max: 1000 });
  const device = deviceName(ctx);
  if (password && confirmation !== undefined && confirmation !== password)
    b.fail('/password_confirmation', 'passwordMismatch');
  let phone: string | null = null;
  if (b.has('/email_code') || !b.has('/phone_code')) {
    const code = b.str('/email_code', { required: true, pattern: /^\d{6}$/ });
    if (email && code && !b.issues.length && !checkCode(ctx, 'register', email, code))
      b.fail('/email_code', 'codeInvalid');
    if (email) ctx.afterCommit(() => ctx.services.codes.consume('register', email));
  } else phone = checkPhone(ctx);
  b.check();
  // Told only to whoever proved the address is theirs: an existing account is never sent a code.
  if (ctx.db.users.some((u) => u.email === email)) throw invalid('/email', 'emailTaken');
  const user = newUser(ctx.db, {
    name: name!,
    email: email!,
    password_hash: hashPassword(password!),
    phone,
  });
  return ok(issueToken(ctx.db, user, device!, ctx.now), undefined, 201);
}

function socialSignIn(ctx: Ctx): Reply {
  const provider = providerParam(ctx);
  const idToken = ctx.body.str('/id_token', { required: true, max: 500 });
  const device = deviceName(ctx);
  ctx.body.check();
  const identity = ctx.services.oauth.idTokens.peek(idToken!);
  if (!identity || identity.provider !== provider) throw invalid('/id_token', 'codeInvalid');
  const link = ctx.db.identities.find((i) => i.provider === provider && i.email === identity.email);
  const user = link && ctx.db.users.find((u) => u.id === link.user_id);
  if (!user) throw invalid('/id_token', 'notRegistered');
  return ok(issueToken(ctx.db, user, device!, ctx.now));
}

function socialRegister(ctx: Ctx): Reply {
  const provider = providerParam(ctx);
  const idToken = ctx.body.str('/id_token', { required: true, max: 500 });
  const device = deviceName(ctx);
  const phone = ctx.body.has('/phone') || ctx.body.has('/phone_code') ? checkPhone(ctx) : null;
  ctx.body.check();
  const identity = ctx.services.oauth.idTokens.peek(idToken!);
  if (!identity || identity.provider !== provider) throw invalid('/id_token', 'codeInvalid');
  if (ctx.db.identities.some((i) => i.provider === provider && i.email === identity.email))
    throw invalid('/id_token', 'identityTaken');
  if (ctx.db.users.some((u) => u.email === identity.email)) throw invalid('/id_token', 'emailTaken');
  const user = newUser(ctx.db, { name: identity.name, email: identity.email, password_hash: null, phone });
  ctx.db.identities.push({ provider, email: identity.email, user_id: user.id });
  return ok(issueToken(ctx.db, user, device!, ctx.now), undefined, 201);
}

function exchangeDesktopCode(ctx: Ctx): Reply {
  const code = ctx.body.str('/code', { required: true, max: 500 });
  const device = deviceName(ctx);
  ctx.body.check();
  const identity = ctx.services.oauth.codes.peek(code!);
  if (!identity) throw invalid('/code', 'codeInvalid');
  ctx.afterCommit(() => ctx.services.oauth.codes.take(code!));
  const link = ctx.db.identities.find((i) => i.provider === identity.provider && i.email === identity.email);
  const user = link && ctx.db.users.find((u) => u.id === link.user_id);
  if (user) return ok(issueToken(ctx.db, user, device!, ctx.now));
  const idToken = ctx.services.oauth.idTokens.put(identity);
  return ok({ registration: { id_token: idToken, provider: identity.provider } });
}

function biometricSignIn(ctx: Ctx): Reply {
  const id = ctx.body.int('/credential_id', { required: true, min: 1 });
  const secret = ctx.body.str('/secret', { required: true, trim: false, max: 500 });
  const device = deviceName(ctx);
  ctx.body.check();
  const credential = ctx.db.biometrics.find((c) => c.id === id);
  const user = credential && ctx.db.users.find((u) => u.id === credential.user_id);
  if (!credential || !user || !sameDigest(secret!, credential.secret_hash))
    throw new ApiError(401, [{ pointer: null, key: 'credentials' }]);
  return ok(issueToken(ctx.db, user, device!, ctx.now));
}

function signOut(ctx: AuthedCtx): Reply {
  ctx.db.tokens = ctx.db.tokens.filter((tk) => tk.hash !== ctx.tokenHash);
  ctx.afterCommit(() => ctx.services.realtime.endSessions([ctx.tokenHash]));
  return ok(null);
}

function currentUser(ctx: AuthedCtx): Reply {
  return ok(sessionUser(ctx.db, ctx.user));
}

function desktopOAuthTicket(ctx: AuthedCtx): Reply {
  const intent = ctx.body.str('/intent', { required: true, oneOf: ['connect', 'link'] }) as
    'connect' | 'link';
  const provider = ctx.body.str('/provider', { required: true, oneOf: providers }) as OAuthProvider;
  ctx.body.check();
  const ticket = ctx.services.oauth.tickets.put({ user_id: ctx.user.id, intent, provider });
  return ok({ url: `${ctx.services.baseUrl()}/desktop/oauth/${provider}/${intent}?ticket=${ticket}` });
}

function addBiometricCredential(ctx: AuthedCtx): Reply {
  const device = deviceName(ctx);
  ctx.body.check();
  const secret = newToken();
  const id = nextId(ctx.db);
  ctx.db.biometrics.push({ id, user_id: ctx.user.id, device_name: device!, secret_hash: digest(secret) });
  return ok({ credential_id: id, secret }, undefined, 201);
}

function removeBiometricCredential(ctx: AuthedCtx): Reply {
  const id = intParam(ctx, 'id');
  if (!ctx.db.biometrics.some((c) => c.id === id && c.user_id === ctx.user.id)) throw notFound();
  ctx.db.biometrics = ctx.db.biometrics.filter((c) => c.id !== id);
  return ok(null);
}

function listLinkedAccounts(ctx: AuthedCtx): Reply {
  return ok({
    accounts: ctx.db.identities
      .filter((i) => i.user_id === ctx.user.id)
      .map((i) => ({ provider: i.provider, email: i.email })),
    has_password: ctx.user.password_hash !== null,
  });
}

function linkAccount(ctx: AuthedCtx): Reply {
  const provider = ctx.body.str('/provider', { required: true, oneOf: providers }) as OAuthProvider;
  const idToken = ctx.body.str('/id_token', { required: true, max: 500 });
  ctx.body.check();
  const identity = ctx.services.oauth.idTokens.peek(idToken!);
  if (!identity || identity.provider !== provider) throw invalid('/id_token', 'codeInvalid');
  if (!linkIdentity(ctx.db, ctx.user.id, identity.provider, identity.email))
    throw invalid('/id_token', 'identityTaken');
  return ok({ provider, email: identity.email }, undefined, 201);
}

function unlinkAccount(ctx: AuthedCtx): Reply {
  const provider = providerParam(ctx);
  const mine = ctx.db.identities.filter((i) => i.user_id === ctx.user.id);
  if (!mine.some((i) => i.provider === provider)) throw notFound();
  if (ctx.user.password_hash === null && mine.length === 1) throw invalid('/provider', 'lastSignIn');
  ctx.db.identities = ctx.db.identities.filter(
    (i) => !(i.user_id === ctx.user.id && i.provider === provider),
  );
  return ok(null);
}

function changePassword(ctx: AuthedCtx): Reply {
  const b = ctx.body;
  const password = b.str('/password', { required: true, trim: false, min: 8, max: 1000 });
  const confirmation = b.str('/password_confirmation', { required: true, trim: false, max: 1000 });
  if (password && confirmation !== undefined && confirmation !== password)
    b.fail('/password_confirmation', 'passwordMismatch');
  if (ctx.user.password_hash !== null) {
    const current = b.str('/current_password', { required: true, trim: false, max: 1000 });
    const hash = ctx.user.password_hash;
    if (
      current !== undefined &&
      !attempt(ctx, `password:${ctx.user.id}`, () => verifyPassword(current ?? '', hash))
    )
      b.fail('/current_password', 'currentPassword');
  }
  b.check();
  ctx.user.password_hash = hashPassword(password!);
  const revoked = revokeOtherSessions(ctx.db, ctx.user.id, ctx.tokenHash);
  ctx.afterCommit(() => ctx.services.realtime.endSessions(revoked));
  return ok(sessionUser(ctx.db, ctx.user));
}

function sendDeletionCode(ctx: AuthedCtx): Reply {
  ctx.body.str('/channel', { oneOf: ['email'] });
  ctx.body.check();
  sendCode(ctx, 'deletion', ctx.user.email);
  return ok(null, t(ctx.lang, 'codeSent'));
}

function deleteAccount(ctx: AuthedCtx): Reply {
  const b = ctx.body;
  if (b.has('/code') || !b.has('/biometric_credential_id')) {
    const code = b.str('/code', { required: true, pattern: /^\d{6}$/ });
    b.check();
    if (!checkCode(ctx, 'deletion', ctx.user.email, code!)) throw invalid('/code', 'codeInvalid');
    ctx.afterCommit(() => ctx.services.codes.consume('deletion', ctx.user.email));
  } else {
    const id = b.int('/biometric_credential_id', { required: true, min: 1 });
    const secret = b.str('/biometric_secret', { required: true, trim: false, max: 500 });
    b.check();
    const credential = ctx.db.biometrics.find((c) => c.id === id && c.user_id === ctx.user.id);
    if (!credential || !sameDigest(secret!, credential.secret_hash))
      throw invalid('/biometric_secret', 'credentials');
  }
  const sessions = sessionsOf(ctx.db, ctx.user.id);
  const pictures = ctx.db.media.filter((m) => m.user_id === ctx.user.id).map((m) => m.id);
  deleteUser(ctx.db, ctx.user.id);
  ctx.afterCommit(() => {
    ctx.services.realtime.endSessions(sessions);
    for (const id of pictures) ctx.services.blobs.delete(id);
  });
  return ok(null);
}

export const authRoutes: readonly Route[] = [
  open('POST', 'auth/login', signIn),
  open('POST', 'auth/email/code', sendEmailCode),
  open('POST', 'auth/phone/code', sendPhoneCode),
  open('POST', 'auth/register', register),
  open('POST', 'auth/social/{provider}/login', socialSignIn),
  open('POST', 'auth/social/{provider}/register', socialRegister),
  open('POST', 'auth/desktop/exchange', exchangeDesktopCode),
  open('POST', 'auth/biometric/login', biometricSignIn),
  post('auth/logout', signOut),
  get('auth/me', currentUser),
  post('me/desktop-oauth-ticket', desktopOAuthTicket),
  post('me/biometric-credentials', addBiometricCredential),
  del('me/biometric-credentials/{id:int}', removeBiometricCredential),
  get('me/linked-accounts', listLinkedAccounts),
  post('me/linked-accounts', linkAccount),
  del('me/linked-accounts/{provider}', unlinkAccount),
  put('me/password', changePassword),
  post('me/deletion/code', sendDeletionCode),
  del('me', deleteAccount),
];
