import { Toast, type ButtonProps } from "@heroui/react";
import type { ComponentProps, ReactNode } from "react";

type RenderProps = Parameters<
  Extract<ComponentProps<typeof Toast.Provider>["children"], (...args: never[]) => unknown>
>[0];

/** What `showToast` puts into a toast, as the kit's queue keeps it. */
interface ToastContent {
  indicator?: ReactNode;
  title?: ReactNode;
  description?: ReactNode;
  variant?: "default" | "accent" | "success" | "warning" | "danger";
  actionProps?: ButtonProps;
}

/** A failure interrupts (alert); everything else waits its turn (status). */
function liveRoleOf(variant: string | undefined): "alert" | "status" {
  return variant === "danger" || variant === "warning" ? "alert" : "status";
}

/**
 * The component kit draws each toast as a non-modal dialog: a screen reader then announces a dialog for
 * every "Saved", and the single-key shortcuts stand aside as for any open dialog. Ours are live regions:
 * the toast itself carries the live role, so its text is announced once and no dialog is open.
 */
function LiveToast({ toast }: RenderProps) {
  const { actionProps, description, indicator, title, variant } = (toast.content ?? {}) as ToastContent;
  const live = liveRoleOf(variant);
  const asLiveRegion = (element: HTMLDivElement | null) => {
    if (!element) return;
    element.setAttribute("role", live);
    element.removeAttribute("aria-modal");
    // The text inside is announced through the toast's own role, not a second time.
    element.querySelector('[role="alert"]')?.removeAttribute("role");
  };
  return (
    <Toast ref={asLiveRegion} toast={toast} variant={variant}>
      {indicator === null ? null : <Toast.Indicator variant={variant}>{indicator}</Toast.Indicator>}
      <Toast.Content>
        {title ? <Toast.Title>{title}</Toast.Title> : null}
        {description ? <Toast.Description>{description}</Toast.Description> : null}
      </Toast.Content>
      {actionProps?.children ? (
        <Toast.ActionButton {...actionProps}>{actionProps.children}</Toast.ActionButton>
      ) : null}
      <Toast.CloseButton />
    </Toast>
  );
}

/** The window's toasts, mounted once by its root. */
export function ToastRegion() {
  return <Toast.Provider placement="bottom end">{(props) => <LiveToast {...props} />}</Toast.Provider>;
}
