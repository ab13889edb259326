import { Button, Description, FieldError, Input, Label, TextField } from "@heroui/react";
import { useState } from "react";
import type { UseFormSetError } from "react-hook-form";
import { useTranslation } from "react-i18next";
import { useUpdateNotificationSettingsMutation } from "@/calendar";
import { useApiErrorToaster } from "@/core/api";
import { PendingContent } from "@/core/ui";
import { useToast } from "@/core/toast";
import { SettingsRow } from "@/settings/SettingsSection";
import { webhookAddress } from "./rules";

type WebhookFields = { home_assistant_webhook_url: string };
const serverFields = ["home_assistant_webhook_url"] as const;

/**
 * Sets or removes the Home Assistant webhook. The stored address never comes back to the client, so the
 * field starts empty; what the user typed stays in it until the service has taken it.
 */
export function HomeAssistantWebhookEditor({ connected }: { connected: boolean }) {
  const { t } = useTranslation();
  const toast = useToast();
  const [update, request] = useUpdateNotificationSettingsMutation();
  const [text, setText] = useState("");
  const [fieldError, setFieldError] = useState<string | null>(null);
  const setServerError: UseFormSetError<WebhookFields> = (_name, error) =>
    setFieldError(error.message ?? null);
  const showError = useApiErrorToaster<WebhookFields>(serverFields, setServerError);
  const running = request.isLoading;

  const send = async (value: string | null) => {
    try {
      await update({ home_assistant_webhook_url: value }).unwrap();
      setText("");
      toast.show({ label: t("notifications.saved"), variant: "success" });
    } catch (error) {
      showError(error);
    }
  };

  const save = () => {
    const address = webhookAddress(text);
    if (address === null) {
      setFieldError(t("notifications.homeAssistantInvalid"));
      return;
    }
    setFieldError(null);
    void send(address);
  };

  return (
    <div className="flex flex-col gap-3 pb-4">
      <SettingsRow
        title={t("notifications.homeAssistant")}
        status={t(connected ? "notifications.homeAssistantOn" : "notifications.homeAssistantOff")}
      />
      <form
        // The address rule is ours: the browser's own check of a url field would refuse without a word.
        noValidate
        className="flex flex-col gap-3 px-4"
        onSubmit={(event) => {
          event.preventDefault();
          if (!running && text.trim() !== "") save();
        }}
      >
        <TextField
          type="url"
          value={text}
          onChange={setText}
          isInvalid={fieldError !== null}
          validationBehavior="aria"
          fullWidth
        >
          <Label>{t("notifications.homeAssistantUrl")}</Label>
          <Input
            placeholder={t("notifications.homeAssistantPlaceholder")}
            autoCapitalize="none"
            autoCorrect="off"
            autoComplete="off"
            spellCheck={false}
          />
          {fieldError === null && <Description>{t("notifications.homeAssistantHint")}</Description>}
          <FieldError>{fieldError}</FieldError>
        </TextField>
        <div className="flex flex-wrap gap-2">
          <Button type="submit" size="sm" isDisabled={running || text.trim() === ""}>
            <PendingContent pending={running}>{t("notifications.save")}</PendingContent>
          </Button>
          {connected && (
            <Button size="sm" variant="danger" isDisabled={running} onPress={() => void send(null)}>
              {t("notifications.remove")}
            </Button>
          )}
        </div>
      </form>
    </div>
  );
}
