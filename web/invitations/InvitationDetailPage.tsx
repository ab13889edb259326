import { Button, Card, Chip, Spinner } from "@heroui/react";
import { useTranslation } from "react-i18next";
import { useNavigate, useParams } from "react-router";
import { PageContainer, PageHeader, SkeletonGroup, SkeletonText } from "@/core/ui";
import { routePaths, routeTo } from "@/core/shell";
import { useInvitationQuery, type Invitation, type InvitationOption } from "./api";
import { InvitationStateChip } from "./InvitationCard";
import {
  guestVoteColors,
  guestVoteState,
  invitationIdOf,
  invitationOptionText,
  isInvitationOpen,
  joinGuestNames,
  voteProgress,
} from "./records";
import { useConfirmedInvitationEvent } from "./useConfirmedInvitationEvent";
import { useInvitationActions, type InvitationActions } from "./useInvitationActions";

/** "/booking/invitations/:id": a poll's votes, with confirming and cancelling while it is open. */
export function InvitationDetailPage() {
  const { t } = useTranslation();
  const id = invitationIdOf(useParams().id);
  const invitation = useInvitationQuery(id ?? 0, { skip: id === null });

  if (id === null)
    return (
      <PageContainer>
        <PageHeader title={t("invitations.detail.title")} back />
        <p className="text-sm text-muted" role="status">
          {t("invitations.detail.notFound")}
        </p>
      </PageContainer>
    );
  if (!invitation.data)
    return (
      <PageContainer>
        <PageHeader title={t("invitations.detail.title")} back />
        <SkeletonGroup className="gap-3">
          <SkeletonText width="w-1/3" />
          <SkeletonText size="sm" width="w-1/2" />
          <SkeletonText size="2xl" />
          <SkeletonText size="2xl" />
        </SkeletonGroup>
      </PageContainer>
    );
  return <InvitationDetail invitation={invitation.data} />;
}

function InvitationDetail({ invitation }: { invitation: Invitation }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const actions = useInvitationActions(invitation.id);
  const event = useConfirmedInvitationEvent(invitation);
  const open = isInvitationOpen(invitation);
  const { responded, total } = voteProgress(invitation);
  const confirmed = invitation.options.find((o) => o.id === invitation.confirmed_option_id);
  const suggested = invitation.options.find((o) => o.id === invitation.suggested_option_id);
  const sender = invitation.sender_account;

  return (
    <PageContainer>
      <PageHeader title={invitation.title} back />
      <div className="-mt-4 mb-6 flex flex-col gap-2">
        <p className="text-sm text-muted">
          {t("invitations.linkLabel", { title: invitation.booking_link.title })}
        </p>
        <div className="flex items-center gap-2">
          <InvitationStateChip state={invitation.state} />
          <span className="text-sm text-muted">{t("invitations.voted", { count: responded, total })}</span>
        </div>
        <p className="text-sm text-muted">
          {sender === null
            ? t("invitations.detail.sentMailNoReply")
            : t(
                invitation.sent_via === "outlook"
                  ? "invitations.detail.sentOutlook"
                  : "invitations.detail.sentMail",
                {
                  email: sender.email,
                },
              )}
        </p>
      </div>

      <div className="flex flex-col gap-6">
        {invitation.needs_reconnect && (
          <Card className="border border-warning bg-warning-soft" role="status">
            <Card.Content className="flex flex-row flex-wrap items-center justify-between gap-3">
              <p className="text-sm">{t("invitations.detail.reconnect")}</p>
              <Button size="sm" variant="secondary" onPress={() => void navigate(routePaths.Accounts)}>
                {t("invitations.detail.reconnectAction")}
              </Button>
            </Card.Content>
          </Card>
        )}

        {invitation.state === "scheduled" && confirmed && (
          <Card className="border border-success">
            <Card.Content className="flex flex-row flex-wrap items-center justify-between gap-3">
              <p className="font-medium">
                {t("invitations.detail.scheduledAt", { date: invitationOptionText(confirmed) })}
              </p>
              {event && (
                <Button
                  size="sm"
                  variant="secondary"
                  onPress={() =>
                    void navigate(routeTo(routePaths.EventDetail, { id: event.id }), { state: { event } })
                  }
                >
                  {t("invitations.detail.openEvent")}
                </Button>
              )}
            </Card.Content>
          </Card>
        )}

        {invitation.state === "ready" && open && suggested && (
          <Card className="border border-accent">
            <Card.Header>
              <Card.Title>{t("invitations.detail.suggestionTitle")}</Card.Title>
              <Card.Description>{invitationOptionText(suggested)}</Card.Description>
            </Card.Header>
            <Card.Content className="flex flex-col items-start gap-3">
              <p className="text-sm text-muted">{t("invitations.detail.suggestionHint")}</p>
              <ConfirmButton option={suggested} fromSuggestion actions={actions} highlighted>
                {t("invitations.detail.confirm")}
              </ConfirmButton>
            </Card.Content>
          </Card>
        )}

        <section className="flex flex-col gap-3">
          <h2 className="text-lg font-semibold">{t("invitations.detail.options")}</h2>
          {invitation.options.map((option) => (
            <Card
              key={option.id}
              className={option.id === invitation.confirmed_option_id ? "border-2 border-success" : undefined}
            >
              <Card.Content className="flex flex-row flex-wrap items-center justify-between gap-3">
                <div className="flex flex-col gap-1">
                  <span className="font-medium">{invitationOptionText(option)}</span>
                  <span className="text-sm text-muted">
                    {t("invitations.detail.votes", { count: option.votes })}
                  </span>
                  {option.voters.length > 0 && (
                    <span className="text-sm text-muted">
                      {t("invitations.detail.voters", { names: joinGuestNames(option.voters) })}
                    </span>
                  )}
                </div>
                {open && (
                  <ConfirmButton
                    option={option}
                    fromSuggestion={false}
                    actions={actions}
                    highlighted={option.id === invitation.suggested_option_id}
                    label={t("invitations.detail.confirmOption", { time: invitationOptionText(option) })}
                  >
                    {t("invitations.detail.confirm")}
                  </ConfirmButton>
                )}
              </Card.Content>
            </Card>
          ))}
        </section>

        <section className="flex flex-col gap-3">
          <h2 className="text-lg font-semibold">{t("invitations.detail.guests")}</h2>
          <ul className="flex flex-col divide-y divide-separator rounded-2xl bg-surface shadow-surface">
            {invitation.guests.map((guest) => {
              const vote = guestVoteState(guest);
              return (
                <li key={guest.id} className="flex items-center justify-between gap-3 px-4 py-3">
                  <div className="flex min-w-0 flex-col">
                    <span className="truncate text-sm font-medium">{guest.name || guest.email}</span>
                    {guest.name && <span className="truncate text-xs text-muted">{guest.email}</span>}
                  </div>
                  <Chip size="sm" color={guestVoteColors[vote]}>
                    {t(`invitations.detail.guest.${vote}`)}
                  </Chip>
                </li>
              );
            })}
          </ul>
        </section>

        {invitation.message && (
          <Card>
            <Card.Header>
              <Card.Title>{t("invitations.detail.message")}</Card.Title>
            </Card.Header>
            <Card.Content>
              <p className="text-sm whitespace-pre-line">{invitation.message}</p>
            </Card.Content>
          </Card>
        )}

        {open && (
          <Button variant="danger" className="self-start" isDisabled={actions.busy} onPress={actions.cancel}>
            {t("invitations.detail.cancel")}
          </Button>
        )}
      </div>
    </PageContainer>
  );
}

function ConfirmButton({
  option,
  fromSuggestion,
  actions,
  highlighted,
  label,
  children,
}: {
  option: InvitationOption;
  fromSuggestion: boolean;
  actions: InvitationActions;
  highlighted: boolean;
  label?: string;
  children: string;
}) {
  const spinning =
    actions.pressed?.optionId === option.id && actions.pressed.fromSuggestion === fromSuggestion;
  return (
    <Button
      size="sm"
      variant={highlighted ? "primary" : "secondary"}
      aria-label={label}
      isDisabled={actions.busy}
      isPending={spinning}
      onPress={() => actions.confirm({ optionId: option.id, fromSuggestion })}
    >
      {spinning && <Spinner size="sm" color="current" />}
      {children}
    </Button>
  );
}
