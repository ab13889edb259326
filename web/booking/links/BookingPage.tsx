import { Button, Card } from "@heroui/react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { useBookingLinksQuery } from "@/booking/api";
import { useCalendarAccountsQuery } from "@/accounts";
import { LoadFailedCard, PageContainer, PageHeader, PlusIcon, SkeletonGroup, SkeletonText } from "@/core/ui";
import { openExternalUrl } from "@/core/host";
import { routePaths } from "@/core/shell";
import { selectUser, useAppSelector } from "@/core/store";
import { publicBookingPageUrl } from "@/booking/model/bookingLink";
import { bookingPageProblem } from "@/booking/model/pageProblems";
import { BookingLinkCard } from "./BookingLinkCard";
import { useCopyText } from "./useCopyText";

function LinkSkeleton() {
  return (
    <SkeletonGroup className="gap-2 rounded-2xl bg-surface p-4">
      <SkeletonText size="lg" width="w-1/3" />
      <SkeletonText size="sm" width="w-1/2" />
    </SkeletonGroup>
  );
}

/** "/booking": the public page, what keeps it from taking bookings, and the user's links. */
export function BookingPage() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const copy = useCopyText();
  const user = useAppSelector(selectUser);
  const links = useBookingLinksQuery();
  const accounts = useCalendarAccountsQuery();
  const pageUrl = links.data ? publicBookingPageUrl(user?.handle ?? null, links.data) : null;
  const problem = links.data && accounts.data ? bookingPageProblem(links.data, accounts.data) : null;
  const newLink = () => void navigate(routePaths.BookingLinkForm);
  // The page's address and the link cards both come from the links: without them, one failure card.
  const linksFailed = links.data === undefined && links.isError;

  return (
    <PageContainer>
      <PageHeader title={t("booking.title")}>
        <Button isIconOnly variant="ghost" aria-label={t("booking.newLink")} onPress={newLink}>
          <PlusIcon />
        </Button>
      </PageHeader>
      <div className="flex flex-col gap-5">
        <p className="text-sm text-muted">{t("booking.intro")}</p>

        {links.data ? (
          <Card data-booking-card="page">
            <Card.Header>
              <Card.Title>{t("booking.yourPage")}</Card.Title>
              <Card.Description>
                <span className="select-all break-all font-medium text-foreground">{pageUrl ?? ""}</span>
              </Card.Description>
            </Card.Header>
            <Card.Content className="flex flex-col gap-3">
              <p className="text-sm text-muted">{t("booking.yourPageHint")}</p>
              <div className="flex flex-wrap gap-2">
                <Button
                  size="sm"
                  isDisabled={pageUrl === null}
                  onPress={() => pageUrl && void copy(t("booking.shareMessage", { url: pageUrl }))}
                >
                  {t("booking.share")}
                </Button>
                <Button
                  size="sm"
                  variant="secondary"
                  isDisabled={pageUrl === null}
                  onPress={() => pageUrl && void openExternalUrl(pageUrl)}
                >
                  {t("booking.openInBrowser")}
                </Button>
                <Button
                  size="sm"
                  variant="secondary"
                  onPress={() => void navigate(routePaths.BookingProfile)}
                >
                  {t("booking.editPage")}
                </Button>
              </div>
            </Card.Content>
          </Card>
        ) : linksFailed ? (
          <LoadFailedCard error={links.error} onRetry={() => void links.refetch()} />
        ) : (
          <LinkSkeleton />
        )}

        {problem && (
          <Card className="border border-warning bg-warning-soft" data-booking-problem={problem}>
            <Card.Header>
              <Card.Title>{t(`booking.pageProblem.${problem}.title`)}</Card.Title>
              <Card.Description>{t(`booking.pageProblem.${problem}.text`)}</Card.Description>
            </Card.Header>
            {problem === "noCalendar" && (
              <Card.Footer>
                <Button
                  size="sm" // The route table has no separate chooser: the accounts page carries the connect buttons.
                  onPress={() => void navigate(routePaths.Accounts)}
                >
                  {t("booking.pageProblem.noCalendar.action")}
                </Button>
              </Card.Footer>
            )}
            {problem === "noLinks" && (
              <Card.Footer>
                <Button size="sm" onPress={newLink}>
                  {t("booking.newLink")}
                </Button>
              </Card.Footer>
            )}
          </Card>
        )}

        <div className="flex flex-wrap gap-2">
          <Button variant="secondary" onPress={() => void navigate(routePaths.Bookings)}>
            {t("booking.bookings")}
          </Button>
          <Button variant="secondary" onPress={() => void navigate(routePaths.Invitations)}>
            {t("invitations.nav")}
          </Button>
        </div>

        <h2 className="text-lg font-semibold">{t("booking.links")}</h2>
        {linksFailed ? null : !links.data ? (
          <>
            <LinkSkeleton />
            <LinkSkeleton />
          </>
        ) : links.data.length === 0 ? (
          <Card>
            <Card.Header>
              <Card.Title>{t("booking.emptyTitle")}</Card.Title>
              <Card.Description>{t("booking.emptyDescription")}</Card.Description>
            </Card.Header>
          </Card>
        ) : (
          links.data.map((link) => <BookingLinkCard key={link.id} link={link} accounts={accounts.data} />)
        )}

        <Button className="self-start" onPress={newLink}>
          <PlusIcon />
          {t("booking.newLink")}
        </Button>
      </div>
    </PageContainer>
  );
}
