export { appConfig, buildAppConfig, deletionCodeChannel } from "./appConfig";
export type { AppConfig, DeletionCodeChannel } from "./appConfig";
export type { BuildProfile, RealtimeSettings } from "./profiles";
