import { Button, Card, Spinner } from "@heroui/react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { LoadFailedCard, PageContainer, PageHeader, SkeletonGroup, SkeletonText } from "@/core/ui";
import { routePaths, routeTo } from "@/core/shell";
import { useInvitationsQuery } from "./api";
import { InvitationCard } from "./InvitationCard";

const placeholderCards = 3;

/** "/booking/invitations": the user's polls in the service's order. */
export function InvitationListPage() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const invitations = useInvitationsQuery();
  const refetching = invitations.isFetching && !invitations.isLoading;

  let body;
  if (invitations.isLoading)
    body = (
      <SkeletonGroup className="gap-3">
        {Array.from({ length: placeholderCards }, (_, i) => (
          <Card key={i}>
            <Card.Content className="flex flex-col gap-2">
              <SkeletonText width="w-1/2" />
              <SkeletonText size="sm" width="w-1/3" />
              <SkeletonText size="sm" width="w-1/4" />
            </Card.Content>
          </Card>
        ))}
      </SkeletonGroup>
    );
  else if (!invitations.data)
    body = invitations.isError ? (
      <LoadFailedCard error={invitations.error} onRetry={() => void invitations.refetch()} />
    ) : null;
  else if (invitations.data.length === 0)
    body = (
      <div className="flex flex-col items-center gap-2 py-10 text-center">
        <h2 className="text-lg font-semibold">{t("invitations.emptyTitle")}</h2>
        <p className="max-w-sm text-sm text-muted">{t("invitations.emptyDescription")}</p>
      </div>
    );
  else
    body = (
      <ul className="flex flex-col gap-3">
        {invitations.data.map((invitation) => (
          <li key={invitation.id}>
            <InvitationCard
              invitation={invitation}
              onPress={() => void navigate(routeTo(routePaths.InvitationDetail, { id: invitation.id }))}
            />
          </li>
        ))}
      </ul>
    );

  return (
    <PageContainer>
      <PageHeader title={t("invitations.title")}>
        <Button
          variant="secondary"
          isDisabled={invitations.isFetching}
          onPress={() => void invitations.refetch()}
        >
          {refetching && <Spinner size="sm" color="current" />}
          {t("invitations.refresh")}
        </Button>
        <Button onPress={() => void navigate(routePaths.InvitationForm)}>{t("invitations.new")}</Button>
      </PageHeader>
      <p className="-mt-4 mb-6 text-sm text-muted">{t("invitations.intro")}</p>
      {body}
    </PageContainer>
  );
}
