// The request pipeline: who may ask at all (host, CORS), the control routes, injected faults, routing, the
// body, the token, the handler on a working copy of the data, the commit and the request log. Each step
// is a method of its own; `handle` reads top to bottom as the order they run in.
import type { IncomingMessage, ServerResponse } from 'node:http';
import { answersInstead, faultReply, takeFault } from './control/faults.ts';
import { handleControl, type ControlState } from './control/routes.ts';
import { holdBlockedTime } from './domain/blocks.ts';
import { ownFormOrigin, ownHost } from './http/admission.ts';
import { authenticate, tokenOwner, unauthenticated } from './http/bearer.ts';
import { drain, readRequest, type ReadResult } from './http/body.ts';
import type { Ctx, Route, Services } from './http/context.ts';
import { allowedOrigin, corsHeaders } from './http/cors.ts';
import { ApiError, failure, type Reply } from './http/reply.ts';
import { Router } from './http/router.ts';
import { send } from './http/send.ts';
import { langOf, type Lang } from './i18n.ts';
import type { Store } from './store/store.ts';
import { BodyReader } from './validate.ts';

const API_PREFIX = '/api/v1/';
const CONTROL_PREFIX = '/__control/';

export interface PipelineSettings {
  routes: readonly Route[];
  store: Store;
  state: ControlState;
  services: Services;
  /** Browser origins that may read answers. */
  origins: ReadonlySet<string>;
  /** Whether the test-only control routes answer. */
  control: boolean;
  /** The host of the public site address, also taken as the stand-in's own. */
  siteHost: string | null;
  port: () => number;
}

/** What one request has shown of itself by the time it is answered. */
interface Request {
  req: IncomingMessage;
  method: string;
  lang: Lang;
  url: URL;
  cors: Record<string, string>;
}

export class Pipeline {
  private readonly api = new Router<Route>();
  private readonly root = new Router<Route>();

  constructor(private readonly settings: PipelineSettings) {
    for (const route of settings.routes)
      (route.scope === 'api' ? this.api : this.root).add(route.method, route.pattern, route);
  }

  /** The server's request listener: an unexpected error is logged and answered 500. */
  readonly listener = (req: IncomingMessage, res: ServerResponse): void => {
    this.handle(req, res).catch((error: unknown) => {
      this.settings.services.log(
        `internal error: ${error instanceof Error ? (error.stack ?? error.message) : String(error)}`,
      );
      if (!res.headersSent) send(res, { status: 500, body: { errors: [{ title: 'Server error' }] } }, {});
      else res.destroy();
    });
  };

  private async handle(req: IncomingMessage, res: ServerResponse): Promise<void> {
    const method = (req.method ?? 'GET').toUpperCase();
    const lang = langOf(req.headers['accept-language']);
    if (!ownHost(req.headers.host, this.settings.port(), this.settings.siteHost))
      return this.refuse(req, res, failure(421, lang, [{ pointer: null, key: 'foreignHost' }]), {});
    const origin = allowedOrigin(req.headers.origin, this.settings.origins);
    if (method === 'OPTIONS') return this.refuse(req, res, { status: 204 }, corsHeaders(origin, true));
    const cors = corsHeaders(origin, false);
    let url: URL;
    try {
      url = new URL(req.url ?? '/', 'http://127.0.0.1');
    } catch {
      return this.refuse(req, res, failure(400, lang, [{ pointer: null, key: 'notFound' }]), cors);
    }
    const request: Request = { req, method, lang, url, cors };
    if (url.pathname.startsWith(CONTROL_PREFIX)) return this.control(request, res);
    const { reply, params, body } = await this.answer(request);
    this.settings.state.requests.record({
      at: new Date(this.settings.services.now()).toISOString(),
      method,
      path: url.pathname,
      params,
      query: url.searchParams,
      status: reply.status,
      body,
    });
    send(res, reply, cors);
  }

  /** Answers without reading the body, which is let flow away. */
  private refuse(
    req: IncomingMessage,
    res: ServerResponse,
    reply: Reply,
    headers: Record<string, string>,
  ): void {
    drain(req);
    send(res, reply, headers);
  }

  private async control(request: Request, res: ServerResponse): Promise<void> {
    const { req, method, lang, url, cors } = request;
    if (!this.settings.control)
      return this.refuse(req, res, failure(404, lang, [{ pointer: null, key: 'notFound' }]), cors);
    const read = await readRequest(req, 'json', lang);
    const reply =
      read.error ??
      handleControl(
        this.settings.state,
        method,
        url.pathname.slice(CONTROL_PREFIX.length),
        url.searchParams,
        read.json as Record<string, unknown>,
      );
    send(res, reply, cors);
  }

  /** The answer of an API or page route, an injected fault in its place, or the routing error. */
  private async answer(
    request: Request,
  ): Promise<{ reply: Reply; params: Record<string, string>; body: unknown }> {
    const { req, method, lang, url } = request;
    const path = url.pathname;
    const none = { params: {}, body: null };
    const fault = takeFault(this.settings.state.faults, method, path);
    if (fault?.delay_ms) await new Promise((r) => setTimeout(r, Math.min(fault.delay_ms ?? 0, 30_000)));
    if (answersInstead(fault)) {
      drain(req);
      return { reply: faultReply(fault), ...none };
    }
    const isApi = path.startsWith(API_PREFIX);
    const { match, methods } = (isApi ? this.api : this.root).find(
      method,
      isApi ? path.slice(API_PREFIX.length) : path,
    );
    if (!match) {
      drain(req);
      return { reply: notRouted(lang, methods), ...none };
    }
    // A bearer token is no ambient credential, so only the token-free forms need their own origin.
    if (
      match.route.body === 'form' &&
      !match.route.auth &&
      !ownFormOrigin(req.headers.origin, req.headers.host!)
    ) {
      drain(req);
      return { reply: failure(403, lang, [{ pointer: null, key: 'foreignOrigin' }]), ...none };
    }
    // A request without a live session is answered before its body is read: nobody can make the
    // service parse a large upload without signing in first.
    if (match.route.auth && !tokenOwner(this.settings.store.current, req.headers.authorization)) {
      drain(req);
      return { reply: unauthenticated(lang), params: match.params, body: null };
    }
    const read = await readRequest(req, match.route.body, lang);
    const reply = read.error ?? this.run(match.route, match.params, request, read);
    return { reply, params: match.params, body: read.json };
  }

  /** Runs the handler on a working copy of the data and keeps the copy only when the answer is a success. */
  private run(route: Route, params: Record<string, string>, request: Request, read: ReadResult): Reply {
    const { req, lang, url } = request;
    const writes = req.method !== 'GET' && req.method !== 'HEAD';
    const tx = this.settings.store.begin(writes);
    const ctx: Ctx = {
      db: tx.db,
      params,
      query: url.searchParams,
      body: new BodyReader(read.json),
      parts: read.parts,
      headers: req.headers,
      client: req.socket.remoteAddress ?? 'unknown',
      lang,
      services: this.settings.services,
      now: this.settings.services.now(),
      afterCommit: tx.afterCommit,
    };
    let reply: Reply;
    try {
      if (route.auth) {
        const authed = authenticate(ctx, req.headers.authorization);
        if (!authed) return unauthenticated(lang);
        reply = route.handle(authed);
      } else reply = route.handle(ctx);
    } catch (error) {
      if (error instanceof ApiError)
        return { ...failure(error.status, lang, error.issues), headers: error.headers };
      throw error;
    }
    if (reply.status < 400) {
      // Blocks follow every change to their meetings and rules, whichever request made it.
      if (writes) holdBlockedTime(tx.db);
      tx.commit();
    }
    return reply;
  }
}

function notRouted(lang: Lang, methods: string[]): Reply {
  if (!methods.length) return failure(404, lang, [{ pointer: null, key: 'notFound' }]);
  return {
    ...failure(405, lang, [{ pointer: null, key: 'methodNotAllowed' }]),
    headers: { Allow: methods.join(', ') },
  };
}
