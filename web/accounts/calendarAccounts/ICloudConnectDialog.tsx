import { Button } from "@heroui/react";
import { zodResolver } from "@hookform/resolvers/zod";
import { useEffect } from "react";
import { useForm } from "react-hook-form";
import { useTranslation } from "react-i18next";
import { useApiErrorToaster } from "@/core/api";
import { useConnectICloudCalendarMutation } from "@/accounts/api";
import { openExternalUrl } from "@/core/host";
import { useToast } from "@/core/toast";
import { AuthTextField } from "@/accounts/auth/ui";
import { ConnectDialogFrame } from "./ConnectDialogFrame";
import {
  icloudConnectSchema,
  type ICloudConnectInput,
  type ICloudConnectValues,
} from "./model/connectSchemas";

/** Where Apple Account holders create app-specific passwords. */
export const appleAccountUrl = "https://account.apple.com/account/manage";

const serverFields = ["email", "app_password"] as const;

export interface ICloudConnectDialogProps {
  email?: string;
  isOpen: boolean;
  onClose: () => void;
}

export function ICloudConnectDialog({ email = "", isOpen, onClose }: ICloudConnectDialogProps) {
  const { t } = useTranslation();
  const toast = useToast();
  const [connectICloud, request] = useConnectICloudCalendarMutation();
  const { control, handleSubmit, reset, setError } = useForm<
    ICloudConnectInput,
    unknown,
    ICloudConnectValues
  >({
    resolver: zodResolver(icloudConnectSchema),
    defaultValues: { app_password: "", email },
  });
  const showError = useApiErrorToaster<ICloudConnectInput>(serverFields, setError);

  // Each opening starts afresh, and a closed dialog keeps no password.
  useEffect(() => {
    reset({ app_password: "", email });
  }, [email, isOpen, reset]);

  const submit = handleSubmit(async (values) => {
    try {
      const account = await connectICloud(values).unwrap();
      toast.show({
        label: t("accounts.connected", { email: account.email }),
        description: t("accounts.connectedDescription"),
        variant: "success",
      });
      onClose();
    } catch (error) {
      showError(error);
    } finally {
      // The finished request keeps its arguments, password included, until it is dropped.
      request.reset();
    }
  });

  return (
    <ConnectDialogFrame
      isOpen={isOpen}
      onClose={onClose}
      title={t("accounts.icloud.title")}
      formId="icloud-connect"
      submitLabel={t("accounts.icloud.connect")}
      onSubmit={submit}
      running={request.isLoading}
      intro={
        <>
          <p className="text-sm text-muted">{t("accounts.icloud.description")}</p>
          <Button
            size="sm"
            variant="ghost"
            className="self-start"
            onPress={() => void openExternalUrl(appleAccountUrl)}
          >
            {t("accounts.icloud.openAppleId")}
          </Button>
        </>
      }
    >
      <AuthTextField
        control={control}
        name="email"
        label={t("accounts.icloud.email")}
        type="email"
        autoComplete="email"
        autoFocus={email === ""}
      />
      <AuthTextField
        control={control}
        name="app_password"
        label={t("accounts.icloud.password")}
        secret
        autoComplete="off"
        placeholder="xxxx-xxxx-xxxx-xxxx"
        autoFocus={email !== ""}
      />
    </ConnectDialogFrame>
  );
}
