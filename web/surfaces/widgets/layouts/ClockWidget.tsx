import { useTranslation } from "react-i18next";
import { formatDate, formatTime, toZoneTime } from "@/core/time";
import { nextEvent } from "@/surfaces/schedule/schedule";
import { AccountDot, Countdown, JoinButton, type LayoutProps } from "./shared";

export function ClockWidget({ events, now }: LayoutProps) {
  const { t } = useTranslation();
  const wallClock = toZoneTime(now);
  const event = nextEvent(events, now.getTime());
  return (
    <div className="flex h-full flex-col">
      <p className="text-4xl font-semibold tabular-nums">{formatTime(wallClock)}</p>
      <p className="text-muted text-sm">
        {formatDate(wallClock, { weekday: "long", day: "numeric", month: "long" })}
      </p>
      <div className="mt-auto flex items-center gap-2">
        {event ? (
          <>
            <AccountDot color={event.account.color} />
            <span className="min-w-0 flex-1 truncate text-sm">{event.title}</span>
            <Countdown event={event} now={now} />
            <JoinButton event={event} />
          </>
        ) : (
          <p className="text-muted text-sm">{t("widgets.noUpcoming")}</p>
        )}
      </div>
    </div>
  );
}
