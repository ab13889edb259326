// The poll messages on the user's channel: a vote or another change refreshes the poll and the list, and a
// guest's vote raises a desktop notification.
import { api } from "@/core/api";
import { fieldsOf, registerRealtimeHandlers, textOf, type RealtimeHandlerSource } from "@/core/realtime";
import { invitationTags } from "./api/tags";

const invitationStates = new Set(["waiting", "ready", "scheduled", "cancelled"]);

export const invitationRealtimeHandlers: RealtimeHandlerSource = ({ dispatch, notify, t }) => ({
  "invitation.updated": (payload) => {
    const { invitation_id: id, reason, guest_name: guest, title, state } = fieldsOf(payload);
    dispatch(api.util.invalidateTags(invitationTags(typeof id === "number" ? id : undefined)));
    if (reason !== "voted" || textOf(guest) === "") return;
    const stateText = invitationStates.has(textOf(state)) ? t(`invitations.state.${textOf(state)}`) : "";
    notify(t("invitations.notify.voted", { guest: textOf(guest), title: textOf(title) }), stateText);
  },
});

registerRealtimeHandlers(invitationRealtimeHandlers);
