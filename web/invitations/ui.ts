// The invitations area's pages and components; its models, rules and requests are behind "@/invitations".
export { InvitationListPage } from "./InvitationListPage";
export { InvitationFormPage } from "./InvitationFormPage";
export { InvitationDetailPage } from "./InvitationDetailPage";
export { InvitationCard, InvitationStateChip } from "./InvitationCard";
export { InvitationBadge } from "./InvitationBadge";
