import type { IncomingHttpHeaders } from 'node:http';
import type { Attempts, SignInGuard } from '../auth/attempts.ts';
import type { CodeBook } from '../auth/codes.ts';
import type { OAuthBook } from '../auth/oauth.ts';
import type { Lang } from '../i18n.ts';
import type { RealtimeHub } from '../realtime/hub.ts';
import type { BlobStore } from '../store/blobs.ts';
import type { Db, User } from '../store/model.ts';
import type { BodyReader } from '../validate.ts';
import type { Part } from './multipart.ts';
import type { Reply } from './reply.ts';

export interface Services {
  codes: CodeBook;
  attempts: SignInGuard;
  oauth: OAuthBook;
  now: () => number;
  log: (line: string) => void;
  /** The stand-in's own address, for links it hands out. */
  baseUrl: () => string;
  siteUrl: () => string;
  /** The real-time server, through which the service tells a user's windows of changes. */
  realtime: RealtimeHub;
  /** Uploaded pictures' bytes, outside the transactional data. */
  blobs: BlobStore;
  /** Uploads per user in the last hour, counted like failed attempts. */
  uploads: Attempts;
}

export interface Ctx {
  /** The request's working copy; swapped in only when the answer is a success. */
  db: Db;
  params: Record<string, string>;
  query: URLSearchParams;
  body: BodyReader;
  parts: Part[] | null;
  headers: IncomingHttpHeaders;
  /** Who is asking, as far as the service can tell: the peer's address. */
  client: string;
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

/** A route's handler: open routes get the request, token routes the request with its user. */
export type OpenHandler = (ctx: Ctx) => Reply;
export type TokenHandler = (ctx: AuthedCtx) => Reply;

/** One line of the route table: where it answers, what body it reads and whether it needs a token. */
export type Route = {
  method: string;
  /** The path below /api/v1/ (`api`) or below the stand-in's root (`root`: pages, pictures, feeds). */
  pattern: string;
  scope: 'api' | 'root';
  body: BodyKind;
} & ({ auth: false; handle: OpenHandler } | { auth: true; handle: TokenHandler });
