// Join and open-at-provider addresses come from other people's events, so only web addresses leave the
// program from here; anything else is refused before it reaches the system's handlers.

import { useCallback } from "react";
import { useTranslation } from "react-i18next";
import { openExternalUrl, type OpenUrlResult } from "@/core/host";
import { useToast } from "@/core/toast";

export function isWebAddress(url: string): boolean {
  try {
    const { protocol } = new URL(url);
    return protocol === "http:" || protocol === "https:";
  } catch {
    return false;
  }
}

export async function openEventLink(url: string): Promise<OpenUrlResult> {
  if (!isWebAddress(url)) return { kind: "refused", reason: "scheme" };
  return openExternalUrl(url);
}

/** Opens an event's meeting or provider address; a refused or failed one shows the generic error toast. */
export function useOpenEventLink(): (url: string) => void {
  const { t } = useTranslation();
  const toast = useToast();
  return useCallback(
    (url: string) => {
      void openEventLink(url).then((result) => {
        if (result.kind !== "opened") toast.show({ label: t("common.unknownError"), variant: "danger" });
      });
    },
    [t, toast],
  );
}
