import { Button } from "@heroui/react";
import { useTranslation } from "react-i18next";
import type { CalendarEvent } from "@/calendar";
import { providerDisplayName } from "@/core/format";
import { formatDate } from "@/core/time";
import { eventSpan } from "@/surfaces/events/dayGrouping";
import { openEventInMain } from "@/surfaces/events/surfaceEvents";
import { AccountDot, JoinButton, timeRangeText } from "./shared";

export function WidgetEventDetail({ event, onBack }: { event: CalendarEvent; onBack: () => void }) {
  const { t } = useTranslation();
  const date = formatDate(eventSpan(event).start, { weekday: "long", day: "numeric", month: "long" });
  return (
    <div className="flex h-full min-h-0 flex-col gap-1">
      <div className="flex items-center gap-2">
        <button
          type="button"
          aria-label={t("widgets.back")}
          onClick={onBack}
          className="hover:bg-default rounded px-1"
        >
          ←
        </button>
        <h2 className="min-w-0 flex-1 truncate text-sm font-semibold">{event.title}</h2>
      </div>
      <p className="text-muted text-xs">{`${date} · ${event.all_day ? t("agenda.allDay") : timeRangeText(event)}`}</p>
      {event.location ? <p className="truncate text-xs">{event.location}</p> : null}
      <p className="text-muted flex items-center gap-1.5 text-xs">
        <AccountDot color={event.account.color} />
        <span className="truncate">{`${providerDisplayName(event.account.provider, t("accounts.phone"))} · ${
          event.account.email
        }`}</span>
      </p>
      <div className="mt-auto flex items-center justify-end gap-2">
        <JoinButton event={event} />
        <Button size="sm" variant="ghost" onPress={() => void openEventInMain(event)}>
          {t("widgets.openInApp")}
        </Button>
      </div>
    </div>
  );
}
