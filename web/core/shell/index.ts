export { AlertDialogHost } from "./AlertDialogHost";
export { alertDialog, buttonVariant, dismissButton } from "./alertDialog";
export type { AlertButton, AlertButtonStyle, AlertRequest } from "./alertDialog";
export { appMenuModel, buildAppMenu, isMacPlatform, menuItemChosenEvent, runMenuItem } from "./appMenu";
export type { MenuNode } from "./appMenu";
export { AppRoutes } from "./AppRoutes";
export type { RoutePages } from "./AppRoutes";
export { appCommandEvent, dispatchAppCommand, isAppCommand, useAppCommand } from "./commandBus";
export type { AppCommand } from "./commandBus";
export * from "./icons/AnimatedIcon";
export * from "./icons/MotionIcons";
export * from "./icons/StaticIcons";
export { pressableSelector } from "./icons/hoverTrigger";
export { MainLayout } from "./MainLayout";
export { PendingContent } from "./PendingContent";
export { publishReadyInvitations, useReadyInvitations } from "./readyInvitations";
export { SkeletonGroup, SkeletonText, skeletonSizes } from "./Skeleton";
export type { SkeletonSize } from "./Skeleton";
export {
  darkSchemeQuery,
  subscribeToColorScheme,
  systemPrefersDark,
  useSystemPrefersDark,
} from "./colorScheme";
export { isTabActive, navigationTabs } from "./navigation";
export { externalUrlScheme, openExternalUrl } from "./openExternalUrl";
export type { OpenUrlResult } from "./openExternalUrl";
export { BackButton, PageContainer, PageHeader, pagePaddingX } from "./PageFrame";
export { LoadFailedCard } from "./LoadFailedCard";
export { routePaths, routeTo, signedInRouteKeys, signedOutRouteKeys } from "./routes";
export type { RouteKey } from "./routes";
export { applyTheme, isDarkTheme, useThemeSync } from "./useThemeSync";
export { hasUnsavedChanges, replaceUnsavedForm, useUnsavedChangesMark } from "./unsavedChanges";
