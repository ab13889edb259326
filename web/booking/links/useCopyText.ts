import { useCallback } from "react";
import { useTranslation } from "react-i18next";
import { useToast } from "@/core/toast";

/** Copies a text to the system clipboard and says whether it worked. */
export function useCopyText(): (text: string) => Promise<void> {
  const { t } = useTranslation();
  const toast = useToast();
  return useCallback(
    async (text: string) => {
      try {
        // Through a promise, so a web view without the clipboard interface is a failure, not a throw.
        await Promise.resolve().then(() => navigator.clipboard.writeText(text));
        toast.show({ label: t("booking.copied"), variant: "success" });
      } catch {
        toast.show({ label: t("common.unknownError"), variant: "danger" });
      }
    },
    [t, toast],
  );
}
