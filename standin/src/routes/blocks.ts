// Calendar-blocking rules: a source calendar whose meetings hold time in up to ten target calendars.
import type { AuthedCtx, Route } from '../http/context.ts';
import { get, post, patch, del } from '../http/routeTable.ts';
import { notFound, ok, type Reply } from '../http/reply.ts';
import type { BlockCalendarRef, BlockRule, Calendar } from '../store/model.ts';
import { nextId } from '../store/model.ts';
import { calendarId } from '../domain/views.ts';
import { intParam } from '../http/params.ts';

function findCalendar(ctx: AuthedCtx, accountId: unknown, id: unknown): Calendar | undefined {
  const account = ctx.db.accounts.find((a) => a.id === accountId && a.user_id === ctx.user.id);
  return account && ctx.db.calendars.find((c) => c.account_id === account.id && calendarId(c) === id);
}

function canHoldBlocks(ctx: AuthedCtx, c: Calendar): boolean {
  const provider = ctx.db.accounts.find((a) => a.id === c.account_id)?.provider;
  return c.writable && provider !== 'device' && provider !== 'ics';
}

function readRule(ctx: AuthedCtx, current: BlockRule | null): Partial<BlockRule> {
  const b = ctx.body;
  const out: Partial<BlockRule> = {};
  const full = current === null || b.has('/source_account_id') || b.has('/targets');
  for (const key of [
    'active',
    'copy_title',
    'include_all_day',
    'include_free',
    'include_tentative',
    'private',
  ] as const) {
    const v = b.bool(`/${key}`, { required: current === null && key !== 'active' });
    if (typeof v === 'boolean') out[key] = v;
  }
  if (b.has('/title')) out.title = b.str('/title', { nullable: true, max: 100 }) || null;
  if (!full) return out;
  const accountId = b.int('/source_account_id', { required: true, min: 1 });
  const sourceId = b.get('/source_calendar_id');
  if (sourceId === undefined) b.fail('/source_calendar_id', 'required');
  const source = accountId ? findCalendar(ctx, accountId, sourceId) : undefined;
  if (accountId && !ctx.db.accounts.some((a) => a.id === accountId && a.user_id === ctx.user.id))
    b.fail('/source_account_id', 'unknownAccount');
  else if (accountId && sourceId !== undefined && !source) b.fail('/source_calendar_id', 'unknownCalendar');
  const list = b.list('/targets', { required: true, min: 1, max: 10 }) ?? [];
  const targets: BlockCalendarRef[] = [];
  list.forEach((_, i) => {
    const targetAccount = b.int(`/targets/${i}/account_id`, { required: true, min: 1 });
    const target = findCalendar(ctx, targetAccount, b.get(`/targets/${i}/calendar_id`));
    if (!target || !canHoldBlocks(ctx, target)) return b.fail('/targets', 'unknownCalendar');
    if (
      target === source ||
      targets.some((x) => x.calendar_id === calendarId(target) && x.account_id === targetAccount)
    )
      return b.fail('/targets', 'duplicate');
    targets.push({ account_id: targetAccount!, calendar_id: calendarId(target), calendar_name: target.name });
  });
  if (source)
    out.source = { account_id: accountId!, calendar_id: calendarId(source), calendar_name: source.name };
  out.targets = targets;
  return out;
}

function refView(ctx: AuthedCtx, ref: BlockCalendarRef): Record<string, unknown> {
  const account = ctx.db.accounts.find((a) => a.id === ref.account_id && a.user_id === ctx.user.id);
  return {
    account: account ? { id: account.id, email: account.email } : null,
    calendar_id: ref.calendar_id,
    calendar_name: ref.calendar_name,
  };
}

function ruleView(ctx: AuthedCtx, rule: BlockRule): Record<string, unknown> {
  const { user_id: _owner, source, targets, ...rest } = rule;
  return { ...rest, source: refView(ctx, source), targets: targets.map((x) => refView(ctx, x)) };
}

function ownRule(ctx: AuthedCtx): BlockRule {
  const rule = ctx.db.blocks.find((x) => x.id === intParam(ctx, 'id') && x.user_id === ctx.user.id);
  if (!rule) throw notFound();
  return rule;
}

function listBlockRules(ctx: AuthedCtx): Reply {
  return ok(ctx.db.blocks.filter((x) => x.user_id === ctx.user.id).map((x) => ruleView(ctx, x)));
}

function listBlockCalendars(ctx: AuthedCtx): Reply {
  return ok(
    ctx.db.accounts
      .filter((a) => a.user_id === ctx.user.id)
      .map((a) => ({
        id: a.id,
        email: a.email,
        color: a.color,
        provider: a.provider,
        error: a.sync_error ? 'reconnect' : null,
        calendars: ctx.db.calendars
          .filter((c) => c.account_id === a.id)
          .map((c) => ({
            id: calendarId(c),
            name: c.name,
            color: c.color ?? a.color,
            writable: canHoldBlocks(ctx, c),
          })),
      })),
  );
}

function createBlockRule(ctx: AuthedCtx): Reply {
  const fields = readRule(ctx, null);
  ctx.body.check();
  const rule: BlockRule = {
    id: nextId(ctx.db),
    user_id: ctx.user.id,
    active: true,
    copy_title: false,
    title: null,
    private: true,
    include_tentative: true,
    include_all_day: false,
    include_free: false,
    error: null,
    ...(fields as Pick<BlockRule, 'source' | 'targets'>),
    ...fields,
  };
  ctx.db.blocks.push(rule);
  return ok(ruleView(ctx, rule), undefined, 201);
}

function updateBlockRule(ctx: AuthedCtx): Reply {
  const rule = ownRule(ctx);
  const fields = readRule(ctx, rule);
  ctx.body.check();
  Object.assign(rule, fields);
  return ok(ruleView(ctx, rule));
}

function deleteBlockRule(ctx: AuthedCtx): Reply {
  const rule = ownRule(ctx);
  ctx.db.blocks = ctx.db.blocks.filter((x) => x.id !== rule.id);
  return ok(null);
}

export const blockRoutes: readonly Route[] = [
  get('me/calendar-blocks', listBlockRules),
  get('me/calendar-blocks/calendars', listBlockCalendars),
  post('me/calendar-blocks', createBlockRule),
  patch('me/calendar-blocks/{id:int}', updateBlockRule),
  del('me/calendar-blocks/{id:int}', deleteBlockRule),
];
