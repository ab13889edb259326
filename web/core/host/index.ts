export { hostBridge, isDesktopHost } from "./bridge";
export type { HostBridge, HostEvent, InvokeArgs, Unlisten } from "./bridge";
export {
  emit,
  emitTo,
  hostErrorText,
  invoke,
  listen,
  listenUntilDisposed,
  noUnlisten,
  windowLabel,
} from "./native";
export type { HostResult } from "./native";
export { externalUrlScheme, openExternalUrl } from "./openExternalUrl";
export type { OpenUrlResult } from "./openExternalUrl";
