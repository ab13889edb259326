// Biometric sign-in: the host's commands, the hook that switches it on and off and signs in, the sign-in
// page's button and the settings page's section.
export { suppressBiometricAutoSignIn } from "./autoSignIn";
export {
  biometricDisabled,
  biometricEnabled,
  biometricStoreSlice,
  initialBiometric,
  selectBiometric,
  selectIsBiometricEnabled,
} from "./biometricSlice";
export type { BiometricState } from "./biometricSlice";
export {
  biometricBridge,
  BiometricError,
  biometricErrorCode,
  isBiometricError,
  promptReason,
} from "./biometricBridge";
export type { BiometricErrorCode, BiometricPrompt, StoredCredential } from "./biometricBridge";
export { useBiometricPrompt, useBiometricSignIn } from "./useBiometricSignIn";
export type { BiometricSignIn } from "./useBiometricSignIn";
