import type { RouteTable } from '../http/context.ts';
import { registerAccountRoutes } from './accounts.ts';
import { registerAuthRoutes } from './auth.ts';
import { registerBlockRoutes } from './blocks.ts';
import { registerBroadcastingRoutes } from './broadcasting.ts';
import { registerBookingRoutes } from './booking.ts';
import { registerEventRoutes } from './events.ts';
import { registerInsightRoutes } from './insights.ts';
import { registerInvitationRoutes } from './invitations.ts';
import { registerReviewRoutes } from './review.ts';
import { registerSettingRoutes } from './settings.ts';
import { registerPages } from './pages.ts';

export { registerDownloadRoutes, type UpdateOffer } from './downloads.ts';

export function registerRoutes(r: RouteTable): void {
  registerAuthRoutes(r);
  registerAccountRoutes(r);
  registerReviewRoutes(r); // before the events' "{id:int}" paths would matter; literal paths win anyway
  registerEventRoutes(r);
  registerInsightRoutes(r);
  registerBookingRoutes(r);
  registerBlockRoutes(r);
  registerInvitationRoutes(r);
  registerSettingRoutes(r);
  registerPages(r);
  registerBroadcastingRoutes(r);
}
