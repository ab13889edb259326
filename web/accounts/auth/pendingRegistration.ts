// A registration on its way from the form to the code step. The password and any identity token stay in
// this module's memory only: the history entry carries an opaque key, so nothing secret reaches the
// navigation state, session history or storage. A lost key or a reload finds nothing and lands on the form.
import type { OAuthProvider } from "@/accounts/api";
import type { RegisterValues } from "./schemas";

export type PendingRegistration =
  ({ method: "password" } & RegisterValues) | { method: "social"; idToken: string; provider: OAuthProvider };

/** What the history entry holds under the key `registration`. */
export interface RegistrationState {
  registration: string;
}

let held: { key: string; registration: PendingRegistration } | null = null;
let draft: RegisterValues | null = null;
let counter = 0;

/** Keeps the registration (replacing any earlier one) and returns the navigation state that names it. */
export function holdRegistration(registration: PendingRegistration): RegistrationState {
  counter += 1;
  const key = `${Date.now().toString(36)}-${counter}`;
  held = { key, registration };
  draft = null;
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
  draft = null;
}

/**
 * A code step that fails sends the user back to the form; the form then shows what was typed instead of
 * starting empty, so a service fault costs nothing but the retry.
 */
export function keepFormAfterFailure(registration: PendingRegistration): void {
  if (registration.method !== "password") return;
  const { name, email, password, password_confirmation } = registration;
  draft = { name, email, password, password_confirmation };
}

/** What the form should show again after a failed code step, if anything. */
export const registrationDraft = (): RegisterValues | null => draft;

export function clearRegistrationDraft(): void {
  draft = null;
}
