// A registration on its way from the form to the code step. The password and any identity token stay in
// this module's memory only: the history entry carries an opaque key, so nothing secret reaches the
// navigation state, session history or storage. A lost key or a reload finds nothing and lands on the form.
import type { OAuthProvider } from "./endpoints";
import type { RegisterValues } from "./schemas";

export type PendingRegistration =
  ({ method: "password" } & RegisterValues) | { method: "social"; idToken: string; provider: OAuthProvider };

/** What the history entry holds under the key `registration`. */
export interface RegistrationState {
  registration: string;
}

let held: { key: string; registration: PendingRegistration } | null = null;
let counter = 0;

/** Keeps the registration (replacing any earlier one) and returns the navigation state that names it. */
export function holdRegistration(registration: PendingRegistration): RegistrationState {
  counter += 1;
  const key = `${Date.now().toString(36)}-${counter}`;
  held = { key, registration };
  return { registration: key };
}

/** The registration a history entry's state names, while it is still held. */
export function pendingRegistrationFor(state: unknown): PendingRegistration | null {
  if (typeof state !== "object" || state === null) return null;
  const key = (state as { registration?: unknown }).registration;
  return held !== null && typeof key === "string" && key === held.key ? held.registration : null;
}

/** Forgets the held registration, once the account exists. */
export function releaseRegistration(): void {
  held = null;
}
