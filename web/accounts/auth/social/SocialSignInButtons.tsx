import { Button, Spinner } from "@heroui/react";
import { useTranslation } from "react-i18next";
import type { OAuthProvider } from "@/accounts/api";
import { GoogleMark, MicrosoftMark } from "@/accounts/auth/icons";
import { providerLabels } from "@/core/format";
import { oauthProviders } from "./oauthUrl";

const marks: Record<OAuthProvider, () => React.JSX.Element> = {
  google: GoogleMark,
  microsoft: MicrosoftMark,
};

export interface SocialSignInButtonsProps {
  busyProvider: OAuthProvider | null;
  intent: "login" | "register";
  onPress: (provider: OAuthProvider) => void;
}

export function SocialSignInButtons({ busyProvider, intent, onPress }: SocialSignInButtonsProps) {
  const { t } = useTranslation();
  const labelKey = intent === "login" ? "auth.social.continueWith" : "auth.social.registerWith";
  return (
    <div className="flex flex-col gap-3">
      <div className="flex items-center gap-3" aria-hidden="true">
        <span className="h-px flex-1 bg-separator" />
        <span className="text-xs text-muted">{t("auth.social.orEmail")}</span>
        <span className="h-px flex-1 bg-separator" />
      </div>
      {oauthProviders.map((provider) => {
        const Mark = marks[provider];
        const isBusy = busyProvider === provider;
        return (
          <Button
            key={provider}
            fullWidth
            size="lg"
            variant="outline"
            // The kit's pending state is how a button says it is busy: it keeps the focus, refuses presses
            // and is announced; the other buttons are plainly disabled.
            isPending={isBusy}
            isDisabled={busyProvider !== null && !isBusy}
            onPress={() => onPress(provider)}
          >
            {isBusy ? <Spinner size="sm" /> : <Mark />}
            {t(labelKey, { provider: providerLabels[provider] })}
          </Button>
        );
      })}
    </div>
  );
}
