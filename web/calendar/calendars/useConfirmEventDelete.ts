import { useCallback } from "react";
import { useTranslation } from "react-i18next";
import { useApiErrorToaster } from "@/core/api";
import { useDeleteEventMutation } from "@/calendar/api";
import { providerDisplayName } from "@/core/format";
import type { CalendarEvent } from "@/calendar/model/records";
import { eventChangeNotice } from "@/calendar/notice/eventChangeNotice";

export interface ConfirmEventDelete {
  /** Asks first (this occurrence or the series, and the guests); `onDone` runs once it is deleted. */
  confirmDelete(event: CalendarEvent, onDone?: () => void): void;
  isDeleting: boolean;
}

export function useConfirmEventDelete(): ConfirmEventDelete {
  const { t } = useTranslation();
  const [deleteEvent, { isLoading }] = useDeleteEventMutation();
  const showApiError = useApiErrorToaster();

  const confirmDelete = useCallback(
    (event: CalendarEvent, onDone?: () => void) => {
      const actions = event.recurring
        ? [
            { key: "this", label: t("events.scopeThis"), destructive: true },
            { key: "series", label: t("events.scopeSeries"), destructive: true },
          ]
        : [{ key: "this", label: t("events.delete"), destructive: true }];
      const provider = providerDisplayName(event.account.provider, t("accounts.phone"));
      eventChangeNotice.ask({
        title: t("events.deleteTitle", { title: event.title }),
        message: event.recurring ? t("events.scopeDeleteMessage") : t("events.deleteMessage", { provider }),
        event,
        actions,
        onConfirm: (key, notice) => {
          deleteEvent({ id: event.id, scope: key === "series" ? "series" : "this", ...notice })
            .unwrap()
            .then(() => onDone?.(), showApiError);
        },
      });
    },
    [deleteEvent, showApiError, t],
  );

  return { confirmDelete, isDeleting: isLoading };
}
