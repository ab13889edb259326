import { Button, Card, Chip, Skeleton, Spinner } from "@heroui/react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Navigate, useLocation, useNavigate } from "react-router";
import { useApiErrorToaster } from "@/core/api";
import { useEventDetailsQuery, useShareEventMutation, useStopSharingEventMutation } from "@/calendar/api";
import { providerDisplayName } from "@/core/format/providers";
import { alertDialog } from "@/core/shell/alertDialog";
import { openExternalUrl } from "@/core/host";
import { BackButton, PageContainer } from "@/core/ui";
import { routePaths, routeTo } from "@/core/shell/routes";
import { formatDuration } from "@/core/time/format";
import { useToast } from "@/core/toast";
import { useConfirmEventDelete } from "@/calendar/calendars/useConfirmEventDelete";
import { responseColors, type CalendarEvent } from "@/calendar/model/records";
import { EventRemindersSection } from "./EventRemindersSection";
import { handedOver } from "./detailHandOver";
import { RsvpCard } from "./RsvpCard";
import { eventPermissions, eventTimeLine } from "./rules";

/** One event: when and where, its guests and their answers, and what the user can do with it. */
export function EventDetailPage({ event }: { event: CalendarEvent }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const entry = useLocation().key;
  const toast = useToast();
  const showApiError = useApiErrorToaster();
  const provider = event.account.provider;
  const details = useEventDetailsQuery(event.id, { skip: provider === "device" });
  const [shareEvent, sharing] = useShareEventMutation();
  const [stopSharingEvent] = useStopSharingEventMutation();
  const deletion = useConfirmEventDelete();
  const [shareUrl, setShareUrl] = useState<string | null>(event.share_url);

  const { writable, mayEdit } = eventPermissions(event, details.data);
  const providerLabel = providerDisplayName(provider, t("accounts.phone"));
  const timeLine = eventTimeLine(event, t);
  const goBack = () => void navigate(-1);

  const share = async () => {
    let url = shareUrl;
    if (!url) {
      try {
        url = (await shareEvent(event.id).unwrap())?.share_url ?? null;
      } catch (error) {
        showApiError(error);
        return;
      }
      if (!url) {
        toast.show({ label: t("events.shareNoLink"), variant: "danger" });
        return;
      }
      setShareUrl(url);
    }
    try {
      await navigator.clipboard.writeText(
        t("events.shareMessage", { title: event.title, when: timeLine, url }),
      );
    } catch {
      toast.show({ label: t("common.unknownError"), variant: "danger" });
      return;
    }
    toast.show({ label: t("events.shareCopied"), variant: "success" });
  };

  const stopSharing = () => {
    alertDialog.alert(t("events.stopSharingTitle"), t("events.stopSharingMessage"), [
      { text: t("settings.cancel"), style: "cancel" },
      {
        text: t("events.stopSharing"),
        style: "destructive",
        onPress: () => {
          stopSharingEvent(event.id)
            .unwrap()
            .then(() => setShareUrl(null), showApiError);
        },
      },
    ]);
  };

  const attendees = details.data?.attendees ?? [];
  const myResponse = details.data?.my_response ?? null;

  return (
    <PageContainer>
      <header className="mb-6 flex items-start gap-3">
        <BackButton onPress={goBack} />
        <span
          aria-hidden
          className="w-1.5 self-stretch rounded-full"
          style={{ backgroundColor: event.account.color }}
        />
        <div className="flex flex-col">
          <h1 className="text-2xl font-semibold">{event.title}</h1>
          <p className="text-sm text-muted">{timeLine}</p>
        </div>
      </header>
      <div className="flex flex-col gap-4">
        <Card>
          <Card.Content className="flex flex-col gap-3">
            <p className="text-sm">
              <span className="font-medium">{t("events.account")}</span> {event.account.email} ·{" "}
              {providerLabel}
            </p>
            {event.location && (
              <p className="text-sm">
                <span className="font-medium">{t("events.location")}</span> {event.location}
              </p>
            )}
            {event.travel_minutes ? (
              <p className="text-sm">
                <span className="font-medium">{t("events.travel.label")}</span>{" "}
                {t("events.travel.detail", { duration: formatDuration(event.travel_minutes) })}
              </p>
            ) : null}
            <EventRemindersSection event={event} />
            {details.isLoading && (
              <div
                role="status"
                aria-label={t("common.loading")}
                aria-busy="true"
                className="flex flex-col gap-2"
              >
                <Skeleton className="h-4 w-2/3 rounded" />
                <Skeleton className="h-4 w-1/2 rounded" />
                <Skeleton className="h-4 w-3/5 rounded" />
              </div>
            )}
            {attendees.length > 0 && (
              <div className="flex flex-col gap-2">
                <span className="text-sm font-medium">{t("events.guests")}</span>
                <ul className="flex flex-col gap-1">
                  {attendees.map((a) => (
                    <li key={a.email} className="flex items-center justify-between gap-2 text-sm">
                      <span>{a.name ?? a.email}</span>
                      <Chip size="sm" color={responseColors[a.response]}>
                        {t(`events.responses.${a.response}`)}
                      </Chip>
                    </li>
                  ))}
                </ul>
              </div>
            )}
          </Card.Content>
        </Card>

        {details.data && myResponse !== null && provider !== "device" && (
          <RsvpCard event={event} myResponse={myResponse} onDeclined={goBack} />
        )}

        <div className="flex flex-wrap gap-2">
          {event.meeting_url && (
            <Button onPress={() => void openExternalUrl(event.meeting_url!)}>{t("calendars.join")}</Button>
          )}
          {event.web_url && (
            <Button variant="secondary" onPress={() => void openExternalUrl(event.web_url!)}>
              {t("events.openIn", { provider: providerLabel })}
            </Button>
          )}
          <Button variant="secondary" isDisabled={sharing.isLoading} onPress={() => void share()}>
            {sharing.isLoading && <Spinner size="sm" color="current" />}
            {t("events.share")}
          </Button>
          {mayEdit && (
            <Button
              variant="secondary"
              onPress={() => void navigate(routePaths.EventForm, { state: { event, returnTo: entry } })}
            >
              {t("events.edit")}
            </Button>
          )}
          {writable && (
            <Button
              variant="danger"
              isDisabled={deletion.isDeleting}
              onPress={() => deletion.confirmDelete(event, goBack)}
            >
              {deletion.isDeleting && <Spinner size="sm" color="current" />}
              {t("events.delete")}
            </Button>
          )}
        </div>

        {shareUrl && (
          <div className="flex items-center justify-between gap-3">
            <p className="text-xs text-muted">{t("events.sharingHint")}</p>
            <Button size="sm" variant="ghost" onPress={stopSharing}>
              {t("events.stopSharing")}
            </Button>
          </div>
        )}

        {provider === "device" && <p className="text-sm text-muted">{t("events.phoneReadOnly")}</p>}
        {provider === "ics" && <p className="text-sm text-muted">{t("events.subscribedReadOnly")}</p>}
      </div>
    </PageContainer>
  );
}

/** "/events/:id": the event comes in the route state; without one the calendars page shows instead. */
export function EventDetailRoute() {
  const { state, key } = useLocation();
  const event = (state as { event?: CalendarEvent } | null)?.event;
  if (!event || typeof event !== "object") return <Navigate to={routePaths.Calendars} replace />;
  const saved = handedOver(key);
  if (saved)
    return (
      <Navigate to={routeTo(routePaths.EventDetail, { id: saved.id })} replace state={{ event: saved }} />
    );
  return <EventDetailPage key={key} event={event} />;
}
