import { Button, Card, Chip, Spinner } from "@heroui/react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { isReadOnlyProvider, type CalendarEvent, type EventFormState } from "@/calendar";
import { formatDuration, formatNumber } from "@/core/format";
import { LoadFailedCard, PageContainer, PageHeader } from "@/core/ui";
import { routePaths, routeTo } from "@/core/shell";
import { useEventReviewQuery, type ConflictPair, type DuplicatePair } from "./api";
import { ReviewEventRow } from "./ReviewEventRow";
import { canDeclineFromReview, nextSevenDaysRange, reviewDays } from "./rules";
import { useReviewActions, type ReviewActions } from "./useReviewActions";

/** "/review": duplicates and conflicts of today and the six days after, across every account. */
export function ReviewPage() {
  const { t } = useTranslation();
  // The window is fixed when the page opens, so a refetch never moves it.
  const [range] = useState(() => nextSevenDaysRange());
  const review = useEventReviewQuery(range);
  const actions = useReviewActions();
  const data = review.data;

  let body;
  if (data === undefined && review.isError)
    body = <LoadFailedCard error={review.error} onRetry={() => void review.refetch()} />;
  else if (data === undefined)
    body = (
      <div className="flex justify-center py-10">
        <Spinner aria-label={t("common.loading")} />
      </div>
    );
  else if (data.duplicates.length === 0 && data.conflicts.length === 0)
    body = (
      <div className="flex flex-col items-center gap-2 py-10 text-center">
        <h2 className="text-lg font-semibold">{t("review.emptyTitle")}</h2>
        <p className="max-w-sm text-sm text-muted">{t("review.emptyDescription")}</p>
      </div>
    );
  else
    body = (
      <div className="flex flex-col gap-8">
        {data.duplicates.length > 0 && <DuplicatesSection pairs={data.duplicates} actions={actions} />}
        {data.conflicts.length > 0 && <ConflictsSection pairs={data.conflicts} actions={actions} />}
      </div>
    );

  return (
    <PageContainer>
      <PageHeader title={t("review.title")} back />
      <p className="-mt-4 mb-6 text-sm text-muted">{t("review.subtitle", { count: reviewDays })}</p>
      {body}
    </PageContainer>
  );
}

function SectionHeading({ title, hint }: { title: string; hint: string }) {
  return (
    <div className="flex flex-col gap-1">
      <h2 className="text-lg font-semibold">{title}</h2>
      <p className="text-sm text-muted">{hint}</p>
    </div>
  );
}

function DuplicatesSection({ pairs, actions }: { pairs: DuplicatePair[]; actions: ReviewActions }) {
  const { t } = useTranslation();
  return (
    <section className="flex flex-col gap-3">
      <SectionHeading
        title={t("review.duplicates", { count: pairs.length, value: formatNumber(pairs.length) })}
        hint={t("review.duplicatesHint")}
      />
      {pairs.map((pair) => (
        <Card key={pair.events.map((e) => e.id).join("-")} data-review-pair="duplicate">
          <Card.Content className="flex flex-col gap-3">
            {pair.events.map((event) => (
              <ReviewEventRow key={event.id} event={event} />
            ))}
            <div className="flex flex-wrap gap-2">
              <Button size="sm" isDisabled={actions.isBusy} onPress={() => actions.mergePair(pair)}>
                {t("review.merge")}
              </Button>
              <Button
                size="sm"
                variant="ghost"
                isDisabled={actions.isBusy}
                onPress={() => actions.notDuplicate(pair)}
              >
                {t("review.notDuplicate")}
              </Button>
            </div>
          </Card.Content>
        </Card>
      ))}
    </section>
  );
}

function ConflictsSection({ pairs, actions }: { pairs: ConflictPair[]; actions: ReviewActions }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const open = (event: CalendarEvent) =>
    void navigate(routeTo(routePaths.EventDetail, { id: event.id }), { state: { event } });
  const move = (event: CalendarEvent) => {
    const state: EventFormState = { event };
    void navigate(routePaths.EventForm, { state });
  };
  return (
    <section className="flex flex-col gap-3">
      <SectionHeading
        title={t("review.conflicts", { count: pairs.length, value: formatNumber(pairs.length) })}
        hint={t("review.conflictsHint")}
      />
      {pairs.map((pair) => (
        <Card key={pair.events.map((e) => e.id).join("-")} data-review-pair="conflict">
          <Card.Content className="flex flex-col gap-3">
            <Chip size="sm" color="warning" className="self-start">
              {t("review.overlap", { duration: formatDuration(pair.overlap_minutes) })}
            </Chip>
            {pair.events.map((event) => (
              <ReviewEventRow key={event.id} event={event}>
                <Button size="sm" variant="secondary" onPress={() => open(event)}>
                  {t("review.open")}
                </Button>
                {!isReadOnlyProvider(event.account.provider) && (
                  <Button size="sm" variant="secondary" onPress={() => move(event)}>
                    {t("review.move")}
                  </Button>
                )}
                {canDeclineFromReview(event) && (
                  <Button
                    size="sm"
                    variant="danger"
                    isDisabled={actions.isBusy}
                    onPress={() => actions.decline(event)}
                  >
                    {t("events.rsvp.decline")}
                  </Button>
                )}
              </ReviewEventRow>
            ))}
          </Card.Content>
        </Card>
      ))}
    </section>
  );
}
