import { zodResolver } from "@hookform/resolvers/zod";
import { useEffect } from "react";
import { useForm } from "react-hook-form";
import { useTranslation } from "react-i18next";
import { useApiErrorToaster } from "@/core/api";
import { useConnectIcsCalendarMutation } from "@/accounts/api";
import { useToast } from "@/core/toast";
import { AuthTextField } from "@/accounts/auth/ui";
import { ConnectDialogFrame } from "./ConnectDialogFrame";
import {
  icsConnectBody,
  icsConnectSchema,
  type IcsConnectInput,
  type IcsConnectValues,
} from "./model/connectSchemas";

const serverFields = ["url", "name"] as const;

export interface IcsConnectDialogProps {
  /** The link, as a webcal link handed to the program brings it. */
  url?: string;
  name?: string;
  isOpen: boolean;
  onClose: () => void;
}

export function IcsConnectDialog({ url = "", name = "", isOpen, onClose }: IcsConnectDialogProps) {
  const { t } = useTranslation();
  const toast = useToast();
  const [connectIcs, request] = useConnectIcsCalendarMutation();
  const { control, handleSubmit, reset, setError } = useForm<IcsConnectInput, unknown, IcsConnectValues>({
    resolver: zodResolver(icsConnectSchema),
    defaultValues: { url, name },
  });
  const showError = useApiErrorToaster<IcsConnectInput>(serverFields, setError);

  useEffect(() => {
    if (isOpen) reset({ url, name });
  }, [isOpen, name, reset, url]);

  const submit = handleSubmit(async (values) => {
    try {
      const account = await connectIcs(icsConnectBody(values)).unwrap();
      toast.show({
        label: t("accounts.connected", { email: account.email }),
        description: t("accounts.ics.connectedDescription"),
        variant: "success",
      });
      onClose();
    } catch (error) {
      showError(error);
    }
  });

  return (
    <ConnectDialogFrame
      isOpen={isOpen}
      onClose={onClose}
      title={t("accounts.ics.title")}
      formId="ics-connect"
      submitLabel={t("accounts.ics.connect")}
      onSubmit={submit}
      running={request.isLoading}
    >
      <AuthTextField
        control={control}
        name="url"
        label={t("accounts.ics.url")}
        autoComplete="off"
        autoFocus
        placeholder={t("accounts.ics.urlPlaceholder")}
        description={t("accounts.ics.description")}
      />
      <AuthTextField
        control={control}
        name="name"
        label={t("accounts.ics.name")}
        placeholder={t("accounts.ics.namePlaceholder")}
      />
    </ConnectDialogFrame>
  );
}
