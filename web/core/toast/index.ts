export { showToast, toastTimeoutMs, useToast } from "./useToast";
export type { ToastRequest, ToastService, ToastVariant } from "./useToast";
export { ToastRegion } from "./ToastRegion";
