import { Button, Skeleton } from "@heroui/react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { useCalendarAccountsQuery } from "@/accounts/api";
import { LoadFailedCard, PageContainer, PageHeader, SkeletonGroup } from "@/core/ui";
import { routePaths } from "@/core/shell";
import { CalendarAccountCard } from "./CalendarAccountCard";
import { ConnectAccountButtons } from "./ConnectAccountButtons";
import { requestErrorText } from "./RequestErrorLine";
import { useConnectProvider } from "./useConnectProvider";

/** One card per connected calendar account, and the ways to connect another. */
export function AccountsPage() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const accounts = useCalendarAccountsQuery();
  // One browser connection for the whole page: the connect and the reconnect buttons wait for each other.
  const connection = useConnectProvider();

  return (
    <PageContainer>
      <PageHeader title={t("accounts.title")} back />
      <p className="-mt-4 mb-6 text-sm text-muted">{t("accounts.hint")}</p>
      <div className="mb-6 flex flex-col gap-4">
        {accounts.isLoading ? (
          <SkeletonGroup className="flex flex-col gap-4">
            <Skeleton className="h-36 rounded-xl" />
            <Skeleton className="h-36 rounded-xl" />
          </SkeletonGroup>
        ) : accounts.data ? (
          accounts.data.map((account) => (
            <CalendarAccountCard key={account.id} account={account} connection={connection} />
          ))
        ) : (
          accounts.isError && (
            <LoadFailedCard
              onRetry={() => void accounts.refetch()}
              reason={requestErrorText(accounts.error, t)}
            />
          )
        )}
      </div>
      <ConnectAccountButtons connection={connection} />
      <Button variant="secondary" className="mt-6" onPress={() => void navigate(routePaths.CalendarBlocks)}>
        {t("calendarBlocks.openFromAccounts")}
      </Button>
    </PageContainer>
  );
}
