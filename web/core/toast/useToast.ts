import { toast } from "@heroui/react";
import { useMemo } from "react";

export type ToastVariant = "default" | "success" | "warning" | "danger";

export interface ToastRequest {
  label: string;
  description?: string;
  actionLabel?: string;
  onActionPress?: (controls: { hide: () => void }) => void;
  variant?: ToastVariant;
}

export interface ToastService {
  /** Shows a toast and returns its key. */
  show(request: ToastRequest): string;
  hide(key: string): void;
}

export const toastTimeoutMs = 4000;

export function showToast(request: ToastRequest): string {
  let key = "";
  const hide = () => toast.close(key);
  const actionProps = request.actionLabel
    ? {
        children: request.actionLabel,
        onPress: () => (request.onActionPress ? request.onActionPress({ hide }) : hide()),
      }
    : undefined;
  key = toast(request.label, {
    variant: request.variant ?? "default",
    timeout: toastTimeoutMs,
    ...(request.description !== undefined ? { description: request.description } : {}),
    ...(actionProps ? { actionProps } : {}),
  });
  return key;
}

const service: ToastService = { show: showToast, hide: (key) => toast.close(key) };

export function useToast(): ToastService {
  return useMemo(() => service, []);
}
