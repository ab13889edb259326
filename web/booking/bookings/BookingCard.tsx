import { Button, Card, Chip } from "@heroui/react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { useCancelBookingMutation, type BookingEntry } from "@/booking/api";
import { calendarQueriesApi } from "@/calendar";
import { useApiErrorToaster } from "@/core/api";
import { formatTime } from "@/core/format";
import { alertDialog, routePaths, routeTo } from "@/core/shell";
import { activeTimeZone } from "@/core/time";
import { useToast } from "@/core/toast";
import { bookingActions, isCancelled } from "@/booking/model/bookings";
import { RescheduleBookingDialog } from "./RescheduleBookingDialog";
import { useRescheduleUnavailable } from "./rescheduleAvailability";

const minute = 60_000;

export interface BookingCardProps {
  booking: BookingEntry;
  /** The list shows every link's bookings: each card names its link. */
  showLinkTitle: boolean;
}

/** One booking: who, when, their answers, and what can still be done with it. */
export function BookingCard({ booking, showLinkTitle }: BookingCardProps) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const toast = useToast();
  const showApiError = useApiErrorToaster();
  const [cancelBooking] = useCancelBookingMutation();
  const [loadEvents] = calendarQueriesApi.useLazyEventsQuery();
  const rescheduleUnavailable = useRescheduleUnavailable();
  const [rescheduling, setRescheduling] = useState(false);
  const cancelled = isCancelled(booking);
  // Whether the booking is over is judged when the card appears; the list is drawn anew on every load.
  const [shownAt] = useState(() => Date.now());
  const actions = bookingActions(booking, shownAt, rescheduleUnavailable);
  const times = `${formatTime(booking.starts_at)} – ${formatTime(booking.ends_at)}`;

  const openEvent = async () => {
    const start = new Date(Date.parse(booking.starts_at) - minute).toISOString();
    const end = new Date(Date.parse(booking.ends_at) + minute).toISOString();
    const events = await loadEvents({ start, end })
      .unwrap()
      .catch(() => []);
    const event = events.find((e) => e.id === booking.calendar_event_id);
    if (!event) {
      toast.show({ label: t("booking.list.eventNotFound"), variant: "warning" });
      return;
    }
    void navigate(routeTo(routePaths.EventDetail, { id: event.id }), { state: { event } });
  };

  const askCancel = () => {
    alertDialog.alert(
      t("booking.list.cancelTitle", { name: booking.name }),
      t("booking.list.cancelMessage"),
      [
        { text: t("booking.list.close"), style: "cancel" },
        {
          text: t("booking.list.cancelConfirm"),
          style: "destructive",
          onPress: () => {
            cancelBooking(booking.id)
              .unwrap()
              .then(
                () => toast.show({ label: t("booking.list.cancelledToast"), variant: "success" }),
                showApiError,
              );
          },
        },
      ],
    );
  };

  const chip = cancelled
    ? booking.cancelled_by === "visitor"
      ? t("booking.list.cancelledByVisitor", { name: booking.name })
      : booking.cancelled_by === "owner"
        ? t("booking.list.cancelledByOwner")
        : t("booking.list.cancelled")
    : booking.rescheduled_from !== null && booking.rescheduled_from !== undefined
      ? t("booking.list.rescheduled")
      : null;

  return (
    <Card data-booking={booking.id}>
      <Card.Content className="flex flex-col gap-2">
        <div className="flex flex-wrap items-start justify-between gap-2">
          <div className="flex min-w-0 flex-col">
            <span className={`font-semibold ${cancelled ? "line-through" : ""}`}>{booking.name}</span>
            <span className="text-sm">
              {times}
              {showLinkTitle ? ` · ${booking.link_title}` : ""}
            </span>
            <span className="select-text text-sm text-muted">{booking.email}</span>
            {booking.timezone !== activeTimeZone() && (
              <span className="text-xs text-muted">
                {t("booking.list.visitorZone", { zone: booking.timezone })}
              </span>
            )}
          </div>
          {chip !== null && (
            <Chip size="sm" color={cancelled ? "danger" : "default"}>
              {chip}
            </Chip>
          )}
        </div>
        {booking.note && (
          <div className="text-sm">
            <span className="font-medium">{t("booking.list.note")}</span>
            <p className="whitespace-pre-line">{booking.note}</p>
          </div>
        )}
        {booking.answers.length > 0 && (
          <dl className="grid gap-1 text-sm">
            {booking.answers.map((answer) => (
              <div key={answer.question_id}>
                <dt className="font-medium">{answer.label}</dt>
                <dd className="whitespace-pre-line text-muted">{answer.value}</dd>
              </div>
            ))}
          </dl>
        )}
        {rescheduling ? (
          <RescheduleBookingDialog booking={booking} onClose={() => setRescheduling(false)} />
        ) : (
          (actions.viewEvent || actions.reschedule || actions.cancel) && (
            <div className="flex flex-wrap gap-2">
              {actions.viewEvent && (
                <Button size="sm" variant="secondary" onPress={() => void openEvent()}>
                  {t("booking.list.openEvent")}
                </Button>
              )}
              {actions.reschedule && (
                <Button size="sm" variant="secondary" onPress={() => setRescheduling(true)}>
                  {t("booking.list.reschedule")}
                </Button>
              )}
              {actions.cancel && (
                <Button size="sm" variant="danger-soft" onPress={askCancel}>
                  {t("booking.list.cancel")}
                </Button>
              )}
            </div>
          )
        )}
      </Card.Content>
    </Card>
  );
}
