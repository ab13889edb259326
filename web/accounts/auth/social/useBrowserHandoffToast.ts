import { useCallback } from "react";
import { useTranslation } from "react-i18next";
import { useToast } from "@/core/toast";

/** Tells the user the flow goes on in the browser, with the address to copy should it not have opened. */
export function useBrowserHandoffToast(): (url: string) => void {
  const { t } = useTranslation();
  const toast = useToast();
  return useCallback(
    (url: string) => {
      toast.show({
        label: t("auth.social.inBrowser"),
        description: t("auth.social.browserHint"),
        actionLabel: t("auth.social.copyLink"),
        onActionPress: ({ hide }) => {
          // Through a promise, so a web view without the clipboard interface is a failure, not a throw.
          Promise.resolve()
            .then(() => navigator.clipboard.writeText(url))
            .then(
              () => {
                hide();
                toast.show({ label: t("auth.social.linkCopied"), variant: "success" });
              },
              (error: unknown) => console.warn("Copying the sign-in link failed", error),
            );
        },
      });
    },
    [t, toast],
  );
}
