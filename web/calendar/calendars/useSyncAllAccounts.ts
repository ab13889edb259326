import { useCallback } from "react";
import { useTranslation } from "react-i18next";
import { normalizeApiError } from "@/core/api";
import { useSyncEveryCalendarAccountMutation } from "@/accounts";
import { useToast } from "@/core/toast";

export interface SyncAllAccounts {
  syncAll(): void;
  isSyncing: boolean;
}

/** Asks the service to sync every account. Nothing is retried: a 429 means a sync is already under way. */
export function useSyncAllAccounts(): SyncAllAccounts {
  const { t } = useTranslation();
  const toast = useToast();
  const [sync, { isLoading }] = useSyncEveryCalendarAccountMutation();

  const syncAll = useCallback(() => {
    sync()
      .unwrap()
      .then(
        () => toast.show({ label: t("calendars.syncing") }),
        (error: unknown) =>
          normalizeApiError(error).status === 429
            ? toast.show({ label: t("calendars.syncTooOften") })
            : toast.show({ label: t("calendars.syncFailed"), variant: "danger" }),
      );
  }, [sync, t, toast]);

  return { syncAll, isSyncing: isLoading };
}
