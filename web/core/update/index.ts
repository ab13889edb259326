export { checkForUpdate, installUpdate, progressStep, readAppVersion, updaterEnabled } from "./updater";
export type { InstallProgress, UpdateHandle } from "./updater";
export { useAppUpdate } from "./useAppUpdate";
export type { AppUpdateState } from "./useAppUpdate";
export { UpdateScreen } from "./UpdateScreen";
export type { UpdateScreenProps } from "./UpdateScreen";
