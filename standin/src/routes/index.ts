// Every route of the stand-in, in the order the router tries them (a literal segment and an "{id:int}" never
// take the same path, so the order only matters between two patterns that both match).
import type { Route } from '../http/context.ts';
import { accountRoutes } from './accounts.ts';
import { authRoutes } from './auth.ts';
import { blockRoutes } from './blocks.ts';
import { broadcastingRoutes } from './broadcasting.ts';
import { bookingRoutes, publicPageRoutes } from './booking.ts';
import { eventRoutes } from './events.ts';
import { insightRoutes } from './insights.ts';
import { invitationRoutes } from './invitations.ts';
import { reviewRoutes } from './review.ts';
import { settingRoutes } from './settings.ts';
import { pageRoutes } from './pages.ts';

export const routes: readonly Route[] = [
  ...authRoutes,
  ...accountRoutes,
  ...reviewRoutes,
  ...eventRoutes,
  ...insightRoutes,
  ...bookingRoutes,
  ...publicPageRoutes,
  ...blockRoutes,
  ...invitationRoutes,
  ...settingRoutes,
  ...pageRoutes,
  ...broadcastingRoutes,
];
