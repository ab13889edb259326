export { createRealtimeClient, realtimeOptions } from "./client";
export type { RealtimeChannel, RealtimeClient } from "./client";
export {
  broadcastNotificationEvent,
  fieldsOf,
  realtimeHandlers,
  registerRealtimeHandlers,
  textOf,
} from "./handlers";
export type {
  DesktopNotify,
  RealtimeEffects,
  RealtimeHandlerSource,
  RealtimeHandlers,
  Translate,
} from "./handlers";
export { hostOfUrl } from "./hostOfUrl";
export { DesktopNotifierContext } from "./notifier";
export { useRealtimeUpdates, userChannel } from "./useRealtimeUpdates";
