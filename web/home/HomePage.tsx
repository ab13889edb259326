import { Button, Card } from "@heroui/react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { ConnectAccountButtons } from "@/accounts/ui";
import { CopyAvailabilityButton } from "@/calendar/ui";
import { useInsightsQuery } from "@/calendar";
import {
  CalendarAnimatedIcon,
  LoadFailedCard,
  PageContainer,
  SkeletonGroup,
  SkeletonText,
  UsersIcon,
} from "@/core/ui";
import { routePaths } from "@/core/shell";
import { selectUser, useAppSelector } from "@/core/store";
import { activeTimeZone } from "@/core/time";
import { EventSearch } from "@/search/ui";
import { BreakSuggestionCard } from "./BreakSuggestionCard";
import { HomeInsights } from "./HomeInsights";
import { greetingName } from "./rules";

/** The way to the accounts page, shown once there is more than one account. */
export function ConnectedAccountsButton({ count }: { count: number }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  if (count < 2) return null;
  return (
    <Button size="sm" variant="ghost" onPress={() => void navigate(routePaths.Accounts)}>
      <UsersIcon />
      {t("home.connectedAccounts", { count })}
    </Button>
  );
}

/** Before the first account: an invitation to connect one. */
export function HomeEmptyState() {
  const { t } = useTranslation();
  return (
    <Card data-home-card="empty">
      <Card.Content className="flex flex-col items-center gap-3 py-6 text-center">
        <span className="flex size-16 items-center justify-center rounded-full bg-default">
          <CalendarAnimatedIcon className="size-9" />
        </span>
        <h2 className="text-lg font-semibold">{t("home.empty.title")}</h2>
        <p className="max-w-sm text-sm text-muted">{t("home.empty.description")}</p>
        <div className="w-full max-w-sm">
          <ConnectAccountButtons />
        </div>
      </Card.Content>
    </Card>
  );
}

export function HomeSkeleton() {
  return (
    <SkeletonGroup className="gap-4">
      {[0, 1, 2].map((card) => (
        <div key={card} className="flex flex-col gap-2 rounded-2xl bg-surface p-4">
          <SkeletonText size="sm" width="w-1/3" />
          <SkeletonText size="2xl" width="w-1/2" />
          <SkeletonText size="sm" width="w-2/3" />
        </div>
      ))}
    </SkeletonGroup>
  );
}

/** "/": the signed-in user's day at a glance. */
export function HomePage() {
  const { t } = useTranslation();
  const user = useAppSelector(selectUser);
  const insights = useInsightsQuery({ tz: activeTimeZone() });
  const summary = insights.data;
  const name = greetingName(user?.name);
  const hasAccounts = (summary?.connected_accounts ?? 0) > 0;

  let body;
  if (summary === undefined && insights.isError)
    body = <LoadFailedCard error={insights.error} onRetry={() => void insights.refetch()} />;
  else if (summary === undefined) body = <HomeSkeleton />;
  else if (!hasAccounts) body = <HomeEmptyState />;
  else
    body = (
      <div className="flex flex-col gap-4">
        <BreakSuggestionCard />
        <HomeInsights insights={summary} />
      </div>
    );

  return (
    <PageContainer>
      <div className="mb-6 flex flex-col gap-4">
        <header className="flex flex-wrap items-center gap-2">
          <h1 className="flex-1 text-2xl font-semibold">
            {name ? t("home.greeting", { name }) : t("home.greetingFallback")}
          </h1>
          {summary && hasAccounts && (
            <>
              <ConnectedAccountsButton count={summary.connected_accounts} />
              <CopyAvailabilityButton withLabel />
            </>
          )}
        </header>
        {summary && hasAccounts && <EventSearch />}
      </div>
      {body}
    </PageContainer>
  );
}
