// Channel authorisation for the real-time server: a form post of the socket id and the channel name with
// the bearer token, answered with the protocol's signed grant. A user may listen on their own channel only.
import type { AuthedCtx, Route } from '../http/context.ts';
import { pageWithToken } from '../http/routeTable.ts';
import { ApiError, invalid, type Reply } from '../http/reply.ts';
import { SOCKET_ID_PATTERN } from '../realtime/hub.ts';
import { userChannel } from '../realtime/signature.ts';

function authoriseChannel(ctx: AuthedCtx): Reply {
  const socketId = ctx.body.str('/socket_id', { required: true, max: 32 });
  const channel = ctx.body.str('/channel_name', { required: true, max: 200 });
  if (socketId && !SOCKET_ID_PATTERN.test(socketId)) ctx.body.fail('/socket_id', 'pattern');
  ctx.body.check();
  if (channel !== userChannel(ctx.user.id))
    throw new ApiError(403, [{ pointer: null, key: 'foreignChannel' }]);
  const signature = ctx.services.realtime.authorise(socketId!, channel, ctx.tokenHash);
  if (!signature) throw invalid('/socket_id', 'unknownSocket');
  return { status: 200, body: { auth: signature } };
}

export const broadcastingRoutes: readonly Route[] = [
  pageWithToken('POST', 'api/broadcasting/auth', authoriseChannel, 'form'),
];
