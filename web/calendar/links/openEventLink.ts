// The hook that opens an event's address, with a toast when the address is refused or fails.
import { useCallback } from "react";
import { useTranslation } from "react-i18next";
import { useToast } from "@/core/toast";
import { openEventLink } from "./webAddress";

export { isWebAddress, openEventLink } from "./webAddress";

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
