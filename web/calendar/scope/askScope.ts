// The question every change to a repeating event asks first: this occurrence or the whole series.

import { alertDialog, type AlertButtonStyle } from "@/core/shell/alertDialog";
import type { EventScope } from "@/calendar/model/records";

type Translate = (key: string, options?: Record<string, unknown>) => string;

export interface ScopeQuestion {
  title: string;
  message: string;
  /** The style of both answers; "default" unless the change removes something. */
  style?: AlertButtonStyle;
  onChoose: (scope: EventScope) => void;
  onCancel?: () => void;
}

export function askScope(t: Translate, q: ScopeQuestion): void {
  const style = q.style ?? "default";
  alertDialog.alert(q.title, q.message, [
    { text: t("settings.cancel"), style: "cancel", ...(q.onCancel ? { onPress: q.onCancel } : {}) },
    { text: t("events.scopeThis"), style, onPress: () => q.onChoose("this") },
    { text: t("events.scopeSeries"), style, onPress: () => q.onChoose("series") },
  ]);
}
