import type { IncomingHttpHeaders } from 'node:http';
import type { Attempts } from '../auth/attempts.ts';
import type { CodeBook } from '../auth/codes.ts';
import type { OAuthBook } from '../auth/oauth.ts';
import type { Lang } from '../i18n.ts';
import type { RealtimeHub } from '../realtime/hub.ts';
import type { Db, User } from '../store/model.ts';
import type { BodyReader } from '../validate.ts';
import type { Part } from './multipart.ts';
import type { Reply } from './reply.ts';

export interface Services {
  codes: CodeBook;
  attempts: Attempts;
  oauth: OAuthBook;
  now: () => number;
  log: (line: string) => void;
  /** The stand-in's own address, for links it hands out. */
  baseUrl: () => string;
  siteUrl: () => string;
  /** The real-time server, through which the service tells a user's windows of changes. */
  realtime: RealtimeHub;
}

export interface Ctx {
  /** The request's working copy; swapped in only when the answer is a success. */
  db: Db;
  params: Record<string, string>;
  query: URLSearchParams;
  body: BodyReader;
  parts: Part[] | null;
  headers: IncomingHttpHeaders;
  lang: Lang;
  services: Services;
  now: number;
  afterCommit: (fn: () => void) => void;
}

export interface AuthedCtx extends Ctx {
  user: User;
  tokenHash: string;
}

export type BodyKind = 'json' | 'multipart' | 'form' | 'none';

export type Route =
  | { auth: false; body: BodyKind; handle: (ctx: Ctx) => Reply }
  | { auth: true; body: BodyKind; handle: (ctx: AuthedCtx) => Reply };

export interface RouteTable {
  get(pattern: string, handle: (ctx: AuthedCtx) => Reply, body?: BodyKind): void;
  post(pattern: string, handle: (ctx: AuthedCtx) => Reply, body?: BodyKind): void;
  put(pattern: string, handle: (ctx: AuthedCtx) => Reply, body?: BodyKind): void;
  patch(pattern: string, handle: (ctx: AuthedCtx) => Reply, body?: BodyKind): void;
  delete(pattern: string, handle: (ctx: AuthedCtx) => Reply, body?: BodyKind): void;
  /** A route open without a token. */
  open(method: string, pattern: string, handle: (ctx: Ctx) => Reply, body?: BodyKind): void;
  /** A route outside /api/v1/ (browser pages, images), open without a token. */
  page(method: string, pattern: string, handle: (ctx: Ctx) => Reply, body?: BodyKind): void;
  /** A route outside /api/v1/ that needs a token (the real-time channel authorisation). */
  pageWithToken(method: string, pattern: string, handle: (ctx: AuthedCtx) => Reply, body?: BodyKind): void;
}
