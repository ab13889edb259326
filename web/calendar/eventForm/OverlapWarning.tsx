import { Card } from "@heroui/react";
import { useTranslation } from "react-i18next";
import { useEventsQuery } from "@/calendar/api";
import { formatTime } from "@/core/time/format";
import { findOverlappingEvents, overlapRange, type FormTimes } from "./times";

/** Meetings of the same day that the form's time crosses; it only warns, saving stays possible. */
export function OverlapWarning({
  times,
  allDay,
  eventId,
}: {
  times: FormTimes;
  allDay: boolean;
  eventId: number | null;
}) {
  const { t } = useTranslation();
  const { data, isError } = useEventsQuery(overlapRange(times.start), { skip: allDay });
  if (allDay || isError || !data) return null;
  const overlapping = findOverlappingEvents(data, { ...times, allDay, eventId });
  if (overlapping.length === 0) return null;
  return (
    <Card role="status" className="border border-warning bg-warning-soft">
      <Card.Content className="flex flex-col gap-1">
        <p className="text-sm font-medium">{t("events.conflictTitle", { count: overlapping.length })}</p>
        <ul className="text-sm">
          {overlapping.map((e) => (
            <li key={e.id}>
              {e.title} · {formatTime(e.starts_at)} – {formatTime(e.ends_at)} · {e.account.email}
            </li>
          ))}
        </ul>
      </Card.Content>
    </Card>
  );
}
