import { Button } from "@heroui/react";
import { useEffect } from "react";
import { useTranslation } from "react-i18next";
import { biometricMethodName } from "@/core/i18n";
import { PendingContent } from "@/core/ui";
import { takeBiometricAutoSignIn } from "./autoSignIn";
import { FingerprintIcon } from "./FingerprintIcon";
import { useBiometricSignIn } from "./useBiometricSignIn";

/**
 * The sign-in page's way in with the computer's biometric check, on an enrolled computer only. It starts by
 * itself once per loading of the application; after that the user presses it.
 */
export function BiometricSignInButton() {
  const { t } = useTranslation();
  const { isEnabled, isBusy, email, signIn } = useBiometricSignIn();

  // Taken once per loading, so running again with a new signIn never starts a second time.
  useEffect(() => {
    if (isEnabled && takeBiometricAutoSignIn()) void signIn();
  }, [isEnabled, signIn]);

  if (!isEnabled) return null;
  return (
    <div className="flex flex-col items-center gap-2">
      <Button variant="secondary" size="lg" fullWidth isDisabled={isBusy} onPress={() => void signIn()}>
        <PendingContent pending={isBusy}>
          {!isBusy && <FingerprintIcon />}
          {t("biometric.signInWith", { method: biometricMethodName() })}
        </PendingContent>
      </Button>
      {email && <span className="text-sm text-muted">{email}</span>}
    </div>
  );
}
