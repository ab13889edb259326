export { BiometricSettingsSection } from "./BiometricSettingsSection";
export { BiometricSignInButton } from "./BiometricSignInButton";
