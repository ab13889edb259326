import { Button, Card, Spinner } from "@heroui/react";
import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { Navigate, useNavigate, useParams } from "react-router";
import { useCalendarAccountsQuery } from "@/accounts";
import { AccountChoice } from "@/calendar/ui";
import { eventTimeLine, writableAccounts, type CalendarEvent } from "@/calendar";
import { normalizeApiError, useApiErrorToaster } from "@/core/api";
import { BackButton, PageContainer, PageHeader, SkeletonGroup, SkeletonText } from "@/core/ui";
import { routePaths, routeTo } from "@/core/shell";
import { activeTimeZone } from "@/core/time";
import { useToast } from "@/core/toast";
import { useCopySharedEventMutation, useSharedEventQuery, type SharedEventRecord } from "./api";

/** Only the service's own "no such link" means the sharing ended; other failures may pass. */
function isGone(error: unknown): boolean {
  const { status } = normalizeApiError(error);
  return status === 404 || status === 410;
}

/** An event another user shared by link, with a way to copy it into one of the user's calendars. */
export function SharedEventPage({ token }: { token: string }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const shared = useSharedEventQuery(token);
  const ownEvent = shared.data?.own_event ?? null;

  useEffect(() => {
    if (ownEvent)
      void navigate(routeTo(routePaths.EventDetail, { id: ownEvent.id }), {
        replace: true,
        state: { event: ownEvent },
      });
  }, [ownEvent, navigate]);

  if (shared.isLoading || ownEvent)
    return (
      <PageContainer>
        <SkeletonGroup>
          <SkeletonText size="2xl" width="w-1/2" />
          <SkeletonText width="w-3/4" />
          <SkeletonText width="w-2/3" />
        </SkeletonGroup>
      </PageContainer>
    );

  const record = shared.isError ? undefined : shared.data;
  if (!record) {
    const gone = !shared.isError || isGone(shared.error);
    return (
      <PageContainer>
        <PageHeader title={t("sharedEvent.title")} back />
        <div className="flex flex-col items-start gap-3">
          <p className="text-sm text-muted">{t(gone ? "sharedEvent.gone" : "sharedEvent.loadFailed")}</p>
          {!gone && (
            <Button variant="secondary" isDisabled={shared.isFetching} onPress={() => void shared.refetch()}>
              {shared.isFetching && <Spinner size="sm" color="current" />}
              {t("errorBoundary.retry")}
            </Button>
          )}
        </div>
      </PageContainer>
    );
  }
  return <SharedEventCard token={token} record={record} />;
}

function SharedEventCard({ token, record }: { token: string; record: SharedEventRecord }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const toast = useToast();
  const showApiError = useApiErrorToaster();
  const accounts = useCalendarAccountsQuery();
  const targets = writableAccounts(accounts.data ?? []);
  const [pickedId, setPickedId] = useState<number | null>(null);
  const chosen = targets.find((a) => a.id === pickedId) ?? targets[0];
  const [copySharedEvent, copying] = useCopySharedEventMutation();

  const add = async () => {
    if (!chosen) return;
    let event: CalendarEvent;
    try {
      event = await copySharedEvent({
        token,
        calendar_account_id: chosen.id,
        timezone: activeTimeZone(),
      }).unwrap();
    } catch (error) {
      showApiError(error);
      return;
    }
    toast.show({ label: t("sharedEvent.added"), variant: "success" });
    void navigate(routeTo(routePaths.EventDetail, { id: event.id }), { replace: true, state: { event } });
  };

  return (
    <PageContainer>
      <p className="mb-3 text-sm text-muted">{t("sharedEvent.sharedBy", { name: record.organizer })}</p>
      <Card>
        <Card.Header className="flex flex-row items-center gap-2">
          <BackButton />
          <h1 className="text-xl font-semibold">{record.title}</h1>
        </Card.Header>
        <Card.Content className="flex flex-col gap-4">
          <div className="flex flex-col gap-1 text-sm">
            <p>{eventTimeLine(record, t)}</p>
            {record.location && <p className="text-muted">{record.location}</p>}
          </div>
          {record.invited ? (
            <p className="text-sm">{t("sharedEvent.invited")}</p>
          ) : accounts.isLoading ? (
            <SkeletonGroup>
              <SkeletonText width="w-1/2" />
            </SkeletonGroup>
          ) : accounts.isError ? (
            <p className="text-sm text-muted">{t("common.networkError")}</p>
          ) : chosen ? (
            <div className="flex flex-col items-start gap-3">
              <AccountChoice
                label={t("sharedEvent.addTo")}
                accounts={targets}
                chosenId={chosen.id}
                onChoose={setPickedId}
              />
              <Button isDisabled={copying.isLoading} onPress={() => void add()}>
                {copying.isLoading && <Spinner size="sm" color="current" />}
                {t("sharedEvent.add")}
              </Button>
            </div>
          ) : (
            <div className="flex flex-col items-start gap-3">
              <p className="text-sm">{t("sharedEvent.noAccount")}</p>
              <Button variant="secondary" onPress={() => void navigate(routePaths.Accounts)}>
                {t("sharedEvent.goToAccounts")}
              </Button>
            </div>
          )}
        </Card.Content>
      </Card>
    </PageContainer>
  );
}

/** "/e/:token": the token comes from the address; without one the home page shows instead. */
export function SharedEventRoute() {
  const { token } = useParams();
  if (!token) return <Navigate to={routePaths.Home} replace />;
  return <SharedEventPage key={token} token={token} />;
}
