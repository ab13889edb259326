// Sign-in, registration with an e-mail or phone code, the password page and the browser sign-in start.
export { AuthPageFrame } from "./AuthPageFrame";
export { AuthTextField } from "./AuthTextField";
export { AuthThemeToggle } from "./AuthThemeToggle";
export { EmailVerificationPage } from "./EmailVerificationPage";
export { LoginPage } from "./LoginPage";
export { PasswordPage } from "./PasswordPage";
export { PhoneVerificationPage } from "./PhoneVerificationPage";
export { RegisterPage } from "./RegisterPage";
export { EmailVerificationRoute, PhoneVerificationRoute } from "./verificationRoutes";
export { holdRegistration, pendingRegistrationFor, releaseRegistration } from "./pendingRegistration";
export type { PendingRegistration, RegistrationState } from "./pendingRegistration";
export * from "./schemas";
export { openOAuthInBrowser, openOAuthTicketInBrowser } from "./social/browserStart";
export type { BrowserStartResult } from "./social/browserStart";
export { desktopOAuthUrl, oauthProviders } from "./social/oauthUrl";
export {
  forgetPendingBrowserFlows,
  noteBrowserFlowStarted,
  pendingFlowLifetimeMs,
  takePendingBrowserFlow,
} from "./social/pendingBrowserFlow";
export type { BrowserFlowIntent } from "./social/pendingBrowserFlow";
export type { BrowserIntent, TicketIntent } from "./social/oauthUrl";
export { SocialSignInButtons } from "./social/SocialSignInButtons";
export { useBrowserHandoffToast } from "./social/useBrowserHandoffToast";
export { useSocialAuthStart } from "./social/useSocialAuthStart";
export { GoogleMark, MicrosoftMark } from "./icons";
