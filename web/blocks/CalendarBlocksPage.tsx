import { Button, Card } from "@heroui/react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { useCalendarBlocksQuery } from "@/blocks/api";
import { LoadFailedCard, PageContainer, PageHeader, PlusIcon, SkeletonGroup, SkeletonText } from "@/core/ui";
import { routePaths } from "@/core/shell";
import { CalendarBlockRuleCard } from "./CalendarBlockRuleCard";

/** "/settings/calendar-blocks": the user's blocking rules, in the service's order. */
export function CalendarBlocksPage() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const rules = useCalendarBlocksQuery();
  const openNew = () => void navigate(routePaths.CalendarBlockForm);

  let body;
  if (rules.data === undefined && rules.isError)
    body = <LoadFailedCard error={rules.error} onRetry={() => void rules.refetch()} />;
  else if (rules.data === undefined)
    body = (
      <SkeletonGroup className="gap-4">
        {[0, 1].map((card) => (
          <div key={card} className="flex flex-col gap-2 rounded-2xl bg-surface p-4">
            <SkeletonText size="sm" width="w-1/3" />
            <SkeletonText size="lg" width="w-2/3" />
            <SkeletonText size="sm" width="w-1/2" />
          </div>
        ))}
      </SkeletonGroup>
    );
  else if (rules.data.length === 0)
    body = (
      <Card>
        <Card.Content className="flex flex-col items-center gap-2 py-6 text-center">
          <h2 className="text-lg font-semibold">{t("calendarBlocks.emptyTitle")}</h2>
          <p className="max-w-sm text-sm text-muted">{t("calendarBlocks.emptyDescription")}</p>
        </Card.Content>
      </Card>
    );
  else
    body = (
      <div className="flex flex-col gap-4">
        {rules.data.map((rule) => (
          <CalendarBlockRuleCard key={rule.id} rule={rule} />
        ))}
      </div>
    );

  return (
    <PageContainer>
      <PageHeader title={t("calendarBlocks.title")} back>
        <Button isIconOnly size="sm" variant="ghost" aria-label={t("calendarBlocks.new")} onPress={openNew}>
          <PlusIcon />
        </Button>
      </PageHeader>
      <p className="mb-6 text-sm text-muted">{t("calendarBlocks.intro")}</p>
      {body}
      <Button className="mt-6" variant="secondary" onPress={openNew}>
        {t("calendarBlocks.new")}
      </Button>
    </PageContainer>
  );
}
