// Sign-in, registration with an e-mail or phone code, the password page and the browser sign-in start.
export { holdRegistration, pendingRegistrationFor, releaseRegistration } from "./pendingRegistration";
export type { PendingRegistration, RegistrationState } from "./pendingRegistration";
export * from "./schemas";
export { openOAuthInBrowser, openOAuthTicketInBrowser } from "./social/browserStart";
export type { BrowserStartResult } from "./social/browserStart";
export { desktopOAuthUrl, oauthProviders } from "./social/oauthUrl";
export type { BrowserIntent, TicketIntent } from "./social/oauthUrl";
export { useBrowserHandoffToast } from "./social/useBrowserHandoffToast";
export { useSocialAuthStart } from "./social/useSocialAuthStart";
