// The app-wide question dialog. Pages ask through `alertDialog.alert`; the one mounted host shows it.

export type AlertButtonStyle = "default" | "cancel" | "destructive";

export interface AlertButton {
  text: string;
  style?: AlertButtonStyle;
  onPress?: () => void;
}

export interface AlertRequest {
  title: string;
  message?: string;
  buttons: readonly AlertButton[];
}

type ShowAlert = (request: AlertRequest) => void;

let mountedHost: ShowAlert | null = null;

export const alertDialog = {
  /** Without a mounted host the request is dropped; a new request replaces an open one. */
  alert(title: string, message?: string, buttons?: readonly AlertButton[]): void {
    const request: AlertRequest = {
      title,
      ...(message !== undefined ? { message } : {}),
      buttons: buttons && buttons.length > 0 ? buttons : [{ text: "OK" }],
    };
    mountedHost?.(request);
  },
};

/** Called by the host when it mounts; returns its removal. */
export function registerAlertDialogHost(show: ShowAlert): () => void {
  mountedHost = show;
  return () => {
    if (mountedHost === show) mountedHost = null;
  };
}

/** Closing by backdrop or Escape counts as the first "cancel" button, if there is one. */
export function dismissButton(buttons: readonly AlertButton[]): AlertButton | undefined {
  return buttons.find((b) => b.style === "cancel");
}

export function buttonVariant(style: AlertButtonStyle | undefined): "danger" | "tertiary" | "primary" {
  if (style === "destructive") return "danger";
  if (style === "cancel") return "tertiary";
  return "primary";
}
