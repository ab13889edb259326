// The invitations area's rules door: scheduling polls' rules, records and service requests, and the
// badge's polling. Their pages ("/booking/invitations", its form and detail) and the side bar's count:
// "@/invitations/ui".
export * from "./api";
export { useInvitationBadge, invitationPollingMs } from "./useInvitationBadge";
export { useConfirmedInvitationEvent } from "./useConfirmedInvitationEvent";
export * from "./options";
export * from "./guests";
export * from "./senders";
export * from "./records";
export { canSendInvitation, createInvitationBody, type SendConditions } from "./sending";
