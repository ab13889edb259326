import type { UnknownAction } from "@reduxjs/toolkit";
import { describe, expect, it } from "vitest";
import type { AppDispatch } from "@/core/store";
import { createI18n } from "@/core/i18n/createI18n";
import { invitationRealtimeHandlers } from "./realtime";

describe("a poll's message on the user's channel", () => {
  it("refreshes the poll and the list, and raises a notification for a named guest's vote only", () => {
    const dispatched: UnknownAction[] = [];
    const notified: [string, string][] = [];
    const i18n = createI18n({ language: "en-US" });
    const handlers = invitationRealtimeHandlers({
      dispatch: ((action: UnknownAction) => dispatched.push(action)) as unknown as AppDispatch,
      notify: (title, body) => notified.push([title, body]),
      t: (key, values) => i18n.t(key, values),
    });
    const deliver = (payload: unknown) => handlers["invitation.updated"]!(payload);

    deliver({ invitation_id: 7, reason: "voted", guest_name: "Bea & Co", title: "Lunch", state: "ready" });
    deliver({ invitation_id: 8, reason: "voted", guest_name: "", title: "T", state: "waiting" });
    deliver({ invitation_id: 9, reason: "confirmed", guest_name: "Cy", state: "scheduled" });
    deliver({ invitation_id: "10", reason: "voted", guest_name: "Di", title: "X", state: "odd" });

    const invitation = (id: number) => [
      { type: "Invitations", id: "LIST" },
      { type: "Invitations", id },
    ];
    expect(dispatched.map((a) => a.payload)).toEqual([
      invitation(7),
      invitation(8),
      invitation(9),
      [{ type: "Invitations", id: "LIST" }],
    ]);
    expect(notified).toEqual([
      ["Bea & Co voted on “Lunch”", "Ready to confirm"],
      ["Di voted on “X”", ""],
    ]);
  });
});
