import { Chip } from "@heroui/react";
import { useTranslation } from "react-i18next";
import type { Invitation } from "./api";
import { invitationStateColors, voteProgress } from "./records";

export function InvitationStateChip({ state }: { state: Invitation["state"] }) {
  const { t } = useTranslation();
  return (
    <Chip size="sm" color={invitationStateColors[state]}>
      {t(`invitations.state.${state}`)}
    </Chip>
  );
}

/** A poll in the list: title, link, state and how many guests answered; pressing it opens the poll. */
export function InvitationCard({ invitation, onPress }: { invitation: Invitation; onPress: () => void }) {
  const { t } = useTranslation();
  const { responded, total } = voteProgress(invitation);
  const progress = t("invitations.voted", { count: responded, total });
  const label = `${invitation.title}, ${t(`invitations.state.${invitation.state}`)}, ${progress}`;
  // The button holds the title and stretches over the card, so its name starts with the text it shows.
  return (
    <div className="relative flex flex-col gap-2 rounded-2xl bg-surface p-4 shadow-surface hover:bg-default/40">
      <button
        type="button"
        aria-label={label}
        onClick={onPress}
        className="text-start font-medium outline-none after:absolute after:inset-0 after:rounded-2xl focus-visible:after:ring-2 focus-visible:after:ring-focus"
      >
        {invitation.title}
      </button>
      <span className="text-sm text-muted">
        {t("invitations.linkLabel", { title: invitation.booking_link.title })}
      </span>
      <span className="flex items-center gap-2">
        <InvitationStateChip state={invitation.state} />
        <span className="text-sm text-muted">{progress}</span>
      </span>
    </div>
  );
}
