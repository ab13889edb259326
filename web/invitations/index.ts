// The invitations area's door: scheduling polls ("/booking/invitations", its form and detail), their rules,
// the ready-to-confirm count that the side bar shows, and their service requests.
export * from "./api";
export { InvitationListPage } from "./InvitationListPage";
export { InvitationFormPage } from "./InvitationFormPage";
export { InvitationDetailPage } from "./InvitationDetailPage";
export { InvitationCard, InvitationStateChip } from "./InvitationCard";
export { ChoiceChip, type ChoiceChipProps } from "./ChoiceChip";
export { InvitationBadge } from "./InvitationBadge";
export { useInvitationBadge, invitationPollingMs } from "./useInvitationBadge";
export { useConfirmedInvitationEvent } from "./useConfirmedInvitationEvent";
export * from "./options";
export * from "./guests";
export * from "./senders";
export * from "./records";
export { canSendInvitation, createInvitationBody, type SendConditions } from "./sending";
