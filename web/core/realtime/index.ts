export { createRealtimeClient, realtimeOptions } from "./client";
export type { RealtimeChannel, RealtimeClient } from "./client";
export { broadcastNotificationEvent, realtimeHandlers } from "./handlers";
export type { DesktopNotify, RealtimeEffects, RealtimeHandlers, Translate } from "./handlers";
export { hostOfUrl } from "./hostOfUrl";
export { DesktopNotifierContext } from "./notifier";
export { useRealtimeUpdates, userChannel } from "./useRealtimeUpdates";
