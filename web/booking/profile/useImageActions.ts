import { useCallback } from "react";
import { useTranslation } from "react-i18next";
import { normalizeApiError } from "@/core/api";
import { useToast } from "@/core/toast";

/** Runs an image upload or removal and says how it went; a 404 means the service doesn't offer it yet. */
export function useImageRequest(): (request: () => Promise<unknown>, success?: boolean) => Promise<void> {
  const { t } = useTranslation();
  const toast = useToast();
  return useCallback(
    async (request, success = true) => {
      try {
        await request();
        if (success) toast.show({ label: t("booking.profile.uploaded"), variant: "success" });
      } catch (error) {
        const info = normalizeApiError(error);
        if (info.status === 404) {
          toast.show({ label: t("booking.profile.unavailable"), variant: "default" });
          return;
        }
        const label = info.message ?? Object.values(info.fields)[0] ?? t("common.unknownError");
        toast.show({ label, variant: "danger" });
      }
    },
    [t, toast],
  );
}
