import { Button, Spinner } from "@heroui/react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import {
  useBookingLinksQuery,
  useBookingSlotsQuery,
  useRescheduleBookingMutation,
  type BookingEntry,
} from "@/booking/api";
import { normalizeApiError, useApiErrorToaster } from "@/core/api";
import { formatTime } from "@/core/format";
import { PendingContent, SingleChoice } from "@/core/ui";
import { selectUser, useAppSelector } from "@/core/store";
import { activeTimeZone, toZoneTime } from "@/core/time";
import { useToast } from "@/core/toast";
import { dateText, forcedStart, isCompleteDate, todayText } from "@/booking/model/bookings";
import { timeStepSeconds } from "@/booking/model/limits";
import { FormTextField } from "@/booking/form/FormTextField";
import { markRescheduleUnavailable } from "./rescheduleAvailability";

type Chosen = { kind: "slot"; startsAt: string } | { kind: "forced"; time: string } | null;

/** Moves a booking: a free slot of the chosen day, or another time of that day. Shown inside its card. */
export function RescheduleBookingDialog({
  booking,
  onClose,
}: {
  booking: BookingEntry;
  onClose: () => void;
}) {
  const { t } = useTranslation();
  const toast = useToast();
  const showApiError = useApiErrorToaster();
  const user = useAppSelector(selectUser);
  const links = useBookingLinksQuery();
  const [reschedule, sending] = useRescheduleBookingMutation();
  const [date, setDate] = useState(() => dateText(toZoneTime(booking.starts_at)));
  const [chosen, setChosen] = useState<Chosen>(null);
  const [typedDate, setTypedDate] = useState(date);

  const link = links.data?.find((l) => l.id === booking.booking_link_id);
  const handle = user?.handle ?? null;
  const slotsShown = link !== undefined && handle !== null && handle !== "";
  const slots = useBookingSlotsQuery(
    { handle: handle ?? "", slug: link?.slug ?? "", from: date, to: date, tz: activeTimeZone() },
    { skip: !slotsShown },
  );

  const startsAt =
    chosen?.kind === "slot"
      ? chosen.startsAt
      : chosen?.kind === "forced"
        ? forcedStart(date, chosen.time)
        : null;

  const send = async () => {
    if (startsAt === null || sending.isLoading) return;
    try {
      await reschedule({
        id: booking.id,
        starts_at: startsAt,
        ...(chosen?.kind === "forced" ? { force: true } : {}),
      }).unwrap();
      toast.show({ label: t("booking.list.rescheduledToast"), variant: "success" });
      onClose();
    } catch (error) {
      if (normalizeApiError(error).status === 404) {
        toast.show({ label: t("booking.profile.unavailable"), variant: "default" });
        markRescheduleUnavailable();
        onClose();
        return;
      }
      showApiError(error);
    }
  };

  return (
    <section
      className="flex flex-col gap-3 rounded-xl border border-separator p-3"
      aria-labelledby={`reschedule-${booking.id}`}
    >
      <h3 id={`reschedule-${booking.id}`} className="font-semibold">
        {t("booking.list.rescheduleTitle")}
      </h3>
      <FormTextField
        className="w-44"
        type="date"
        label={t("booking.list.date")}
        value={typedDate}
        onChange={(text) => {
          setTypedDate(text);
          // Only a complete date is taken; a new date drops the chosen time.
          if (isCompleteDate(text) && text !== date) {
            setDate(text);
            setChosen(null);
          }
        }}
        inputProps={{ min: todayText() }}
      />
      {slotsShown && (
        <div className="flex flex-col gap-2">
          {slots.isFetching ? (
            <div role="status" aria-label={t("common.loading")}>
              <span className="text-sm font-medium">{t("booking.list.freeSlots")}</span> <Spinner size="sm" />
            </div>
          ) : (slots.data ?? []).length === 0 ? (
            <p className="text-sm text-muted">{t("booking.list.noSlots")}</p>
          ) : (
            <SingleChoice
              label={t("booking.list.freeSlots")}
              choices={(slots.data ?? []).map((slot) => slot.starts_at)}
              value={chosen?.kind === "slot" ? chosen.startsAt : null}
              labelOf={formatTime}
              onChange={(startsAt) => setChosen({ kind: "slot", startsAt })}
            />
          )}
        </div>
      )}
      <FormTextField
        className="w-56"
        type="time"
        label={t("booking.list.otherTime")}
        description={t("booking.list.otherTimeHint")}
        value={chosen?.kind === "forced" ? chosen.time : ""}
        onChange={(time) => setChosen(time === "" ? null : { kind: "forced", time })}
        inputProps={{ step: timeStepSeconds }}
      />
      <div className="flex flex-wrap gap-2">
        <Button size="sm" variant="ghost" onPress={onClose}>
          {t("booking.list.close")}
        </Button>
        <Button size="sm" isDisabled={startsAt === null || sending.isLoading} onPress={() => void send()}>
          <PendingContent pending={sending.isLoading}>{t("booking.list.confirmReschedule")}</PendingContent>
        </Button>
      </div>
    </section>
  );
}
