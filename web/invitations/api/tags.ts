// The cache tags of scheduling polls, shared by their endpoints and the real-time updates.

export const invitationListTag = { type: "Invitations", id: "LIST" } as const;

/** The list's tag, and the poll's own when an id is given. */
export function invitationTags(id?: number) {
  return id === undefined ? [invitationListTag] : [invitationListTag, { type: "Invitations" as const, id }];
}
