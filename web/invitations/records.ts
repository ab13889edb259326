// How a poll reads on screen: its state, progress, times and voters.

import type { Invitation, InvitationGuest, InvitationOption } from "./api";
import { formatDate, formatTime } from "@/core/format";
import { toZoneTime } from "@/core/time";

export type InvitationState = Invitation["state"];
export type ChipColor = "default" | "accent" | "success" | "danger";

export const invitationStateColors: Record<InvitationState, ChipColor> = {
  waiting: "default",
  ready: "accent",
  scheduled: "success",
  cancelled: "danger",
};

export type GuestVoteState = "none" | "voted" | "pending";

export const guestVoteColors: Record<GuestVoteState, ChipColor> = {
  none: "danger",
  voted: "success",
  pending: "default",
};

export function guestVoteState(guest: Pick<InvitationGuest, "none_work" | "responded_at">): GuestVoteState {
  if (guest.none_work) return "none";
  return guest.responded_at ? "voted" : "pending";
}

export function voteProgress(invitation: Pick<Invitation, "responded_count" | "guests_count">) {
  return { responded: invitation.responded_count, total: invitation.guests_count };
}

/** Confirming and cancelling are offered only while the poll is open. */
export function isInvitationOpen(invitation: Pick<Invitation, "status">): boolean {
  return invitation.status === "open";
}

/** The polls that wait for the user's confirmation. */
export function countReadyInvitations(invitations: readonly Pick<Invitation, "status" | "state">[]): number {
  return invitations.filter((i) => isInvitationOpen(i) && i.state === "ready").length;
}

/** "Thursday, March 12 · 10:00 AM – 10:30 AM" in the display zone. */
export function invitationOptionText(option: Pick<InvitationOption, "starts_at" | "ends_at">): string {
  const day = formatDate(toZoneTime(option.starts_at), { weekday: "long", day: "numeric", month: "long" });
  return `${day} · ${formatTime(option.starts_at)} – ${formatTime(option.ends_at)}`;
}

export function joinGuestNames(voters: readonly { name: string | null; email: string }[]): string {
  return voters.map((v) => v.name || v.email).join(", ");
}

/** The poll id of an address: decimal digits of a positive number, else null (no such poll). */
export function invitationIdOf(param: string | undefined): number | null {
  if (param === undefined || !/^\d+$/.test(param)) return null;
  const id = Number(param);
  return Number.isSafeInteger(id) && id > 0 ? id : null;
}
