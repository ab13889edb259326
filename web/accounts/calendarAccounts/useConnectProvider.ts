import { useCallback, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useApiErrorToaster } from "@/core/api";
import { useAppDispatch } from "@/core/store";
import { useToast } from "@/core/toast";
import { openOAuthTicketInBrowser, useBrowserHandoffToast, type BrowserStartResult } from "@/accounts/auth";
import type { OAuthProvider } from "@/accounts/api";

export interface ConnectProvider {
  connect: (provider: OAuthProvider) => Promise<void>;
  /** The provider whose browser connection is being started. */
  connecting: OAuthProvider | null;
}

/**
 * Starts connecting a Google or Microsoft calendar in the system browser. The busy state covers only the
 * start; the result comes back later as a link to the program.
 */
export function useConnectProvider(): ConnectProvider {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const toast = useToast();
  const handoff = useBrowserHandoffToast();
  const toastApiError = useApiErrorToaster();
  const [connecting, setConnecting] = useState<OAuthProvider | null>(null);
  // A second press before the re-render that disables the buttons must not start a second flow.
  const busy = useRef(false);

  const connect = useCallback(
    async (provider: OAuthProvider) => {
      if (busy.current) return;
      busy.current = true;
      setConnecting(provider);
      try {
        const started = await openOAuthTicketInBrowser(dispatch, provider, "connect").catch(
          (error: unknown): BrowserStartResult => ({ kind: "openFailed", error: String(error) }),
        );
        if (started.kind === "opened") handoff(started.url);
        else if (started.kind === "ticketFailed") toastApiError(started.error);
        else {
          console.warn("The calendar connection could not start:", started.error);
          toast.show({ label: t("auth.social.providerFailed"), variant: "danger" });
        }
      } finally {
        busy.current = false;
        setConnecting(null);
      }
    },
    [dispatch, handoff, t, toast, toastApiError],
  );

  return { connect, connecting };
}
