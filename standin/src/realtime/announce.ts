// What the service tells a user's windows when their data changes. Each call is made at a change point
// and sends only once the request's changes are in, so a refused request announces nothing.
import type { AuthedCtx, Services } from '../http/context.ts';
import { langOf, t } from '../i18n.ts';
import type { Invitation } from '../store/model.ts';
import { userChannel } from './signature.ts';

export const NOTIFICATION_EVENT = 'Illuminate\\Notifications\\Events\\BroadcastNotificationCreated';

export type EventChange = 'created' | 'changed' | 'deleted';

const changeTexts = { created: 'eventAdded', changed: 'eventChanged', deleted: 'eventRemoved' } as const;

/**
 * An event created, changed or deleted through the API. The session that made the change is left out;
 * the user's other windows get a change notice, or only a refresh when the user turned those notices off.
 */
export function announceEventChange(ctx: AuthedCtx, title: string, change: EventChange): void {
  const { user, tokenHash, services } = ctx;
  const lang = langOf(user.locale);
  const except = { exceptSession: tokenHash };
  ctx.afterCommit(() => {
    if (user.notifications.change_push === false)
      services.realtime.publish(userChannel(user.id), 'calendar.synced', {}, except);
    else
      services.realtime.publish(
        userChannel(user.id),
        NOTIFICATION_EVENT,
        {
          id: crypto.randomUUID(),
          type: 'event.changed',
          title: title.trim() || t(lang, 'untitledEvent'),
          body: t(lang, changeTexts[change]),
        },
        except,
      );
  });
}

/** Calendar accounts synced: every window of the user refetches what comes from them. */
export function announceSync(ctx: AuthedCtx): void {
  const channel = userChannel(ctx.user.id);
  ctx.afterCommit(() => ctx.services.realtime.publish(channel, 'calendar.synced', {}));
}

/** A guest answered a poll of its owner; a guest without a name is sent as "" (a refresh, no notice). */
export function announceVote(services: Services, invitation: Invitation, guestName: string | null): void {
  services.realtime.publish(userChannel(invitation.user_id), 'invitation.updated', {
    invitation_id: invitation.id,
    reason: 'voted',
    guest_name: guestName ?? '',
    title: invitation.title,
    state: invitation.state,
  });
}
