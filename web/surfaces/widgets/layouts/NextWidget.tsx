import { useTranslation } from "react-i18next";
import { nextEvent } from "@/surfaces/schedule/schedule";
import { EventActions, TimeLine, type LayoutProps } from "./shared";

export function NextWidget({ events, now }: LayoutProps) {
  const { t } = useTranslation();
  const event = nextEvent(events, now.getTime());
  if (!event) return <p className="text-muted m-auto text-sm">{t("widgets.noUpcoming")}</p>;
  return (
    <div className="flex h-full flex-col gap-1">
      <span className="text-muted text-[10px] font-semibold tracking-wide uppercase">
        {t("widgets.next")}
      </span>
      <p className="truncate text-base font-semibold">{event.title}</p>
      <TimeLine event={event} now={now} />
      <div className="mt-auto">
        <EventActions event={event} now={now} />
      </div>
    </div>
  );
}
