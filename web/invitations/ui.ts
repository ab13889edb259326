// The invitations area's pages and components; its models, rules and requests are behind "@/invitations".
import { lazyPage } from "@/core/ui";
export { InvitationCard, InvitationStateChip } from "./InvitationCard";
export { InvitationBadge } from "./InvitationBadge";

// Route pages load when first shown.
export const InvitationListPage = lazyPage(() => import("./InvitationListPage"), "InvitationListPage");
export const InvitationFormPage = lazyPage(() => import("./InvitationFormPage"), "InvitationFormPage");
export const InvitationDetailPage = lazyPage(() => import("./InvitationDetailPage"), "InvitationDetailPage");
