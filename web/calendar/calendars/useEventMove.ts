import type { EventDropArg } from "@fullcalendar/core";
import { useCallback } from "react";
import { useTranslation } from "react-i18next";
import { useApiErrorToaster } from "@/core/api";
import { useUpdateEventMutation } from "@/calendar/api";
import { formatTime } from "@/core/format";
import { activeTimeZone, toApiTime } from "@/core/time";
import { useToast } from "@/core/toast";
import type { CalendarEvent } from "@/calendar/model/records";
import { eventChangeNotice, type NoticeAction } from "@/calendar/notice/eventChangeNotice";
import { formatNoticeWhen } from "@/calendar/notice/rules";

/**
 * The drop of a dragged event: asks first (for a series also whether the move is for this occurrence or
 * all of them), then saves; a cancel or a failure puts the event back where it was.
 */
export function useEventMove(): (drop: EventDropArg) => void {
  const { t, i18n } = useTranslation();
  const [updateEvent] = useUpdateEventMutation();
  const showApiError = useApiErrorToaster();
  const toast = useToast();

  return useCallback(
    (drop: EventDropArg) => {
      const event = drop.event.extendedProps.event as CalendarEvent | undefined;
      const { start, end } = drop.event;
      if (!event || !start || !end) {
        drop.revert();
        return;
      }
      const actions: NoticeAction[] = event.recurring
        ? [
            { key: "this", label: t("events.scopeThis") },
            { key: "series", label: t("events.scopeSeries") },
          ]
        : [{ key: "move", label: t("events.notice.move") }];
      eventChangeNotice.ask({
        title: t("events.notice.moveTitle", {
          title: event.title,
          when: formatNoticeWhen(start, i18n.language),
        }),
        ...(event.recurring ? { message: t("events.scopeEditMessage") } : {}),
        event,
        actions,
        onCancel: () => drop.revert(),
        onConfirm: (key, notice) => {
          updateEvent({
            id: event.id,
            all_day: false,
            starts_at: toApiTime(start),
            ends_at: toApiTime(end),
            location: event.location,
            title: event.title,
            timezone: activeTimeZone(),
            // A move keeps the event's online meeting as it is.
            with_meeting: event.meeting_url !== null,
            ...(event.recurring ? { scope: key === "series" ? "series" : "this" } : {}),
            ...notice,
          })
            .unwrap()
            .then(
              () => toast.show({ label: t("calendars.moved", { time: formatTime(start) }) }),
              (error: unknown) => {
                drop.revert();
                showApiError(error);
              },
            );
        },
      });
    },
    [i18n, showApiError, t, toast, updateEvent],
  );
}
