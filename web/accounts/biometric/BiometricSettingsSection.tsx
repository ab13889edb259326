import { Card, Switch } from "@heroui/react";
import { useId } from "react";
import { useTranslation } from "react-i18next";
import { useBiometricSignIn } from "./useBiometricSignIn";

/**
 * The settings page's security section: biometric sign-in on or off for this computer. Shown where the host
 * offers the check, and on an enrolled computer where it no longer does, so the enrolment can be switched off.
 */
export function BiometricSettingsSection() {
  const { t } = useTranslation();
  const headingId = useId();
  const { isAvailable, isBusy, isEnabled, email, enable, disable } = useBiometricSignIn();
  if (!isAvailable && !isEnabled) return null;
  return (
    <section aria-labelledby={headingId} className="flex flex-col gap-2">
      <h2 id={headingId} className="text-sm font-semibold text-muted uppercase">
        {t("biometric.sectionTitle")}
      </h2>
      <Card className="flex flex-col gap-2 p-4">
        <Switch
          className="w-full"
          isSelected={isEnabled}
          isDisabled={isBusy || (!isEnabled && !isAvailable)}
          onChange={(on) => void (on ? enable() : disable())}
        >
          <Switch.Content className="flex w-full items-center gap-3">
            <span className="flex min-w-0 flex-1 flex-col">
              <span>{t("biometric.toggle")}</span>
              <span className="text-sm text-muted">
                {isEnabled ? t("biometric.on") : t("biometric.off")}
                {isEnabled && email ? ` · ${email}` : ""}
              </span>
            </span>
            <Switch.Control>
              <Switch.Thumb />
            </Switch.Control>
          </Switch.Content>
        </Switch>
        {!isAvailable && <p className="text-sm text-warning">{t("biometric.unavailable")}</p>}
      </Card>
    </section>
  );
}
