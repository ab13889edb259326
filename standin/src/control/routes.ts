// Test-only control routes: reset, seed, clock, fault injection by path, the request log, the last code
// sent to an address, guest votes on invitations and real-time broadcasts.
import type { Services } from '../http/context.ts';
import type { Reply } from '../http/reply.ts';
import type { SeedOptions } from '../seed/demo.ts';
import { emptyDb, type Db } from '../store/model.ts';
import { parseInstant } from '../validate.ts';
import { refreshInvitationState } from '../domain/views.ts';
import { announceVote } from '../realtime/announce.ts';
import { readFault, type Fault } from './faults.ts';
import type { RequestLog } from './requestLog.ts';

export interface ControlState {
  getDb(): Db;
  setDb(db: Db): void;
  seed(extra?: Partial<SeedOptions>): Db;
  faults: Fault[];
  requests: RequestLog;
  services: Services;
  setClock(at: number | null, frozen: boolean): void;
}

const bad = (detail: string): Reply => ({
  status: 422,
  body: { errors: [{ title: 'Bad control request', detail }] },
});

type ControlHandler = (state: ControlState, body: Record<string, unknown>, query: URLSearchParams) => Reply;

const done: Reply = { status: 200, body: { data: null } };

function reset(state: ControlState): Reply {
  state.setDb(emptyDb());
  state.faults.length = 0;
  state.requests.clear();
  state.services.codes.clear();
  state.services.attempts.clear();
  state.services.uploads.clear();
  state.services.oauth.clear();
  return done;
}

function seed(state: ControlState, body: Record<string, unknown>): Reply {
  const extra: Partial<SeedOptions> = {};
  if (body.seed !== undefined) {
    if (typeof body.seed !== 'number' || !Number.isSafeInteger(body.seed))
      return bad('seed must be an integer');
    extra.seed = body.seed;
  }
  if (body.now !== undefined) {
    const at = typeof body.now === 'string' ? parseInstant(body.now) : null;
    if (at === null) return bad('now must be an ISO-8601 instant');
    extra.now = at;
  }
  if (body.time_zone !== undefined) {
    if (typeof body.time_zone !== 'string') return bad('time_zone must be a text');
    extra.timeZone = body.time_zone;
  }
  state.setDb(state.seed(extra));
  state.faults.length = 0;
  state.requests.clear();
  return { status: 200, body: { data: summary(state.getDb()) } };
}

function setClock(state: ControlState, body: Record<string, unknown>): Reply {
  if (body.now === null || body.now === undefined) {
    state.setClock(null, false);
    return done;
  }
  const at = typeof body.now === 'string' ? parseInstant(body.now) : null;
  if (at === null) return bad('now must be an ISO-8601 instant or null');
  state.setClock(at, body.frozen === true);
  return { status: 200, body: { data: { now: new Date(at).toISOString() } } };
}

function addFault(state: ControlState, body: Record<string, unknown>): Reply {
  const fault = readFault(body);
  if (typeof fault === 'string') return bad(fault);
  state.faults.push(fault);
  return { status: 201, body: { data: fault } };
}

function lastEmailCode(state: ControlState, _body: Record<string, unknown>, query: URLSearchParams): Reply {
  const address = (query.get('email') ?? '').trim().toLowerCase();
  const sent = state.services.codes.last(address);
  return sent
    ? { status: 200, body: { data: sent } }
    : { status: 404, body: { errors: [{ title: 'No code was sent to that address' }] } };
}

const controlRoutes: Record<string, ControlHandler> = {
  'POST reset': reset,
  'POST seed': seed,
  'POST clock': setClock,
  'POST faults': addFault,
  'GET faults': (state) => ({ status: 200, body: { data: state.faults } }),
  'DELETE faults': (state) => {
    state.faults.length = 0;
    return done;
  },
  'GET requests': (state) => ({ status: 200, body: { data: state.requests.list() } }),
  'DELETE requests': (state) => {
    state.requests.clear();
    return done;
  },
  'GET email-code': lastEmailCode,
  'GET db': (state) => ({ status: 200, body: { data: summary(state.getDb()) } }),
  'POST broadcast': (state, body) => broadcast(state, body),
  'GET realtime': (state) => ({
    status: 200,
    body: { data: { channels: state.services.realtime.subscriptions() } },
  }),
};

export function handleControl(
  state: ControlState,
  method: string,
  path: string,
  query: URLSearchParams,
  body: Record<string, unknown>,
): Reply {
  const handler = Object.hasOwn(controlRoutes, `${method} ${path}`)
    ? controlRoutes[`${method} ${path}`]
    : undefined;
  if (handler) return handler(state, body, query);
  const vote = /^invitations\/(\d+)\/votes$/.exec(path);
  if (method === 'POST' && vote) return castVote(state, Number(vote[1]), body);
  return { status: 404, body: { errors: [{ title: 'Unknown control route' }] } };
}

function summary(db: Db): Record<string, number> {
  return {
    users: db.users.length,
    accounts: db.accounts.length,
    events: db.events.length,
    booking_links: db.booking_links.length,
    bookings: db.bookings.length,
    invitations: db.invitations.length,
    blocks: db.blocks.length,
    tokens: db.tokens.length,
  };
}

/** A guest's answer to a poll: {email, option_ids} or {email, none_work: true}. */
function castVote(state: ControlState, id: number, body: Record<string, unknown>): Reply {
  const db = structuredClone(state.getDb());
  const inv = db.invitations.find((i) => i.id === id);
  if (!inv) return { status: 404, body: { errors: [{ title: 'No such invitation' }] } };
  const guest = inv.guests.find((g) => g.email === String(body.email ?? '').toLowerCase());
  if (!guest) return bad('email must be one of the guests');
  const ids = Array.isArray(body.option_ids) ? body.option_ids : [];
  if (!ids.every((o) => inv.options.some((opt) => opt.id === o))) return bad('option_ids must name options');
  guest.none_work = body.none_work === true;
  guest.votes = guest.none_work ? [] : (ids as number[]);
  guest.responded_at = new Date(state.services.now()).toISOString();
  refreshInvitationState(inv);
  state.setDb(db);
  announceVote(state.services, inv, guest.name);
  return { status: 200, body: { data: { state: inv.state } } };
}

/** Any event on any channel: {channel, event, data?}; answers how many sockets it reached. */
function broadcast(state: ControlState, body: Record<string, unknown>): Reply {
  const { channel, event, data } = body;
  if (typeof channel !== 'string' || !channel) return bad('channel must be a text');
  if (typeof event !== 'string' || !event) return bad('event must be a text');
  const reached = state.services.realtime.publish(channel, event, data ?? {});
  return { status: 200, body: { data: { reached } } };
}
