// Private-channel authorisation: the service signs "<socket id>:<channel>" with its secret, and a
// subscription is admitted only with that signature, so one socket's grant is worthless on another.
import { createHmac, timingSafeEqual } from 'node:crypto';

export function channelSignature(secret: string, socketId: string, channel: string): string {
  return createHmac('sha256', secret).update(`${socketId}:${channel}`).digest('hex');
}

/** The `auth` value of a subscription: "<application key>:<signature>". */
export function channelAuth(key: string, secret: string, socketId: string, channel: string): string {
  return `${key}:${channelSignature(secret, socketId, channel)}`;
}

export function validChannelAuth(
  key: string,
  secret: string,
  socketId: string,
  channel: string,
  auth: unknown,
): boolean {
  if (typeof auth !== 'string') return false;
  const expected = Buffer.from(channelAuth(key, secret, socketId, channel));
  const given = Buffer.from(auth);
  return expected.length === given.length && timingSafeEqual(expected, given);
}

/** The one kind of channel the service has: "private-users.<user id>". */
export function userChannel(userId: number): string {
  return `private-users.${userId}`;
}
