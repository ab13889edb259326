import { useState } from "react";
import { useTranslation } from "react-i18next";
import { normalizeApiError, useApiErrorToaster } from "@/core/api";
import { alertDialog } from "@/core/shell";
import { useToast } from "@/core/toast";
import { useCancelInvitationMutation, useConfirmInvitationMutation } from "./api";

/** Which button started the running request: an option's own, or the suggestion card's. */
export type PressedControl = { optionId: number; fromSuggestion: boolean };

export interface InvitationActions {
  busy: boolean;
  pressed: PressedControl | null;
  confirm: (pressed: PressedControl) => void;
  cancel: () => void;
}

/** Confirming a time (asking before forcing one the service refuses) and cancelling the poll. */
export function useInvitationActions(id: number): InvitationActions {
  const { t } = useTranslation();
  const toast = useToast();
  const showApiError = useApiErrorToaster();
  const [confirmInvitation, confirming] = useConfirmInvitationMutation();
  const [cancelInvitation, cancelling] = useCancelInvitationMutation();
  const [pressed, setPressed] = useState<PressedControl | null>(null);

  const confirm = async (control: PressedControl, force = false) => {
    setPressed(control);
    try {
      await confirmInvitation({ id, option_id: control.optionId, ...(force ? { force } : {}) }).unwrap();
      toast.show({ label: t("invitations.detail.confirmed"), variant: "success" });
    } catch (error) {
      const info = normalizeApiError(error);
      if (info.status !== 422 || force) {
        showApiError(error);
        return;
      }
      alertDialog.alert(
        t("invitations.detail.forceTitle"),
        info.fields.option_id ?? info.message ?? t("common.unknownError"),
        [
          { text: t("settings.cancel"), style: "cancel" },
          { text: t("invitations.detail.force"), onPress: () => void confirm(control, true) },
        ],
      );
    } finally {
      setPressed(null);
    }
  };

  const cancel = () =>
    alertDialog.alert(t("invitations.detail.cancelTitle"), t("invitations.detail.cancelMessage"), [
      { text: t("invitations.detail.keep"), style: "cancel" },
      {
        text: t("invitations.detail.cancel"),
        style: "destructive",
        onPress: () =>
          void cancelInvitation(id)
            .unwrap()
            .then(() => toast.show({ label: t("invitations.detail.cancelled"), variant: "success" }))
            .catch(showApiError),
      },
    ]);

  return {
    busy: confirming.isLoading || cancelling.isLoading,
    pressed,
    confirm: (control) => void confirm(control),
    cancel,
  };
}
