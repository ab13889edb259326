import { useCallback, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useToast } from "@/core/toast";
import type { OAuthProvider } from "@/accounts/api";
import { openOAuthInBrowser, type BrowserStartResult } from "./browserStart";
import type { BrowserIntent } from "./oauthUrl";
import { useBrowserHandoffToast } from "./useBrowserHandoffToast";

export interface SocialAuthStart {
  busyProvider: OAuthProvider | null;
  start: (provider: OAuthProvider) => Promise<void>;
}

/** Busy covers only the opening; the flow itself goes on in the browser and the page stays usable. */
export function useSocialAuthStart(intent: BrowserIntent): SocialAuthStart {
  const { t } = useTranslation();
  const toast = useToast();
  const handoff = useBrowserHandoffToast();
  const [busyProvider, setBusyProvider] = useState<OAuthProvider | null>(null);
  // A second press before the re-render that disables the buttons must not start a second flow.
  const busy = useRef(false);

  const start = useCallback(
    async (provider: OAuthProvider) => {
      if (busy.current) return;
      busy.current = true;
      setBusyProvider(provider);
      try {
        const started = await openOAuthInBrowser(provider, intent).catch(
          (error: unknown): BrowserStartResult => ({ kind: "openFailed", error: String(error) }),
        );
        if (started.kind === "opened") {
          handoff(started.url);
        } else {
          console.warn("Browser sign-in could not start:", started.error);
          toast.show({ label: t("auth.social.providerFailed"), variant: "danger" });
        }
      } finally {
        busy.current = false;
        setBusyProvider(null);
      }
    },
    [handoff, intent, t, toast],
  );

  return { busyProvider, start };
}
