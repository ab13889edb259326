// The sign-in page starts the biometric sign-in by itself once per loading of the application: the first
// start, or signing out from the settings page, uses up that one time.
let used = false;

/** Marks the automatic sign-in as done for the rest of this loading. */
export function suppressBiometricAutoSignIn(): void {
  used = true;
}

/** True the first time only; the caller then starts the sign-in. */
export function takeBiometricAutoSignIn(): boolean {
  if (used) return false;
  used = true;
  return true;
}

/** Back to a fresh loading (for tests, which load the module once). */
export function resetBiometricAutoSignIn(): void {
  used = false;
}
