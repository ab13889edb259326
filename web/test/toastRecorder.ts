// Stands in for the toast module in page tests, `vi.mock(<the toast module>, () => import(<this file>))`,
// and keeps what the page asked to show in `shownToasts`.
import type { ToastRequest, ToastService } from "@/core/toast";

export const shownToasts: ToastRequest[] = [];

const service: ToastService = {
  show: (request) => (shownToasts.push(request), String(shownToasts.length)),
  hide: () => {},
};

export const useToast = () => service;
export const showToast = service.show;
export const toastTimeoutMs = 4000;
