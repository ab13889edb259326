import { Button } from "@heroui/react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { useCreateCalendarFeedMutation, useRevokeCalendarFeedMutation } from "@/calendar";
import { useApiErrorToaster } from "@/core/api";
import { alertDialog } from "@/core/shell";
import { openExternalUrl } from "@/core/host";
import { PendingContent } from "@/core/ui";
import { useToast } from "@/core/toast";
import { SettingsRow } from "@/settings/SettingsSection";

/**
 * The private calendar feed another calendar application subscribes to. The link is shown only after the
 * user asks for it, and only while the page stays open; an older link can be revoked without showing it.
 */
export function CalendarFeedEditor() {
  const { t } = useTranslation();
  const toast = useToast();
  const showError = useApiErrorToaster();
  const [createFeed, creating] = useCreateCalendarFeedMutation();
  const [revokeFeed, revoking] = useRevokeCalendarFeedMutation();
  const [link, setLink] = useState<string | null>(null);
  const steps = t("notifications.feedSteps").split("\n");

  const getLink = () => {
    createFeed()
      .unwrap()
      .then((answer) => setLink(answer.webcal_url), showError);
  };

  const copy = (address: string) => {
    // Through a promise, so a web view without the clipboard interface is a failure, not a throw.
    Promise.resolve()
      .then(() => navigator.clipboard.writeText(address))
      .then(
        () => toast.show({ label: t("notifications.feedCopied"), variant: "success" }),
        () => toast.show({ label: t("notifications.feedCopyHint") }),
      );
  };

  const open = async (address: string) => {
    const opened = await openExternalUrl(address);
    if (opened.kind !== "opened") toast.show({ label: t("notifications.feedOpenFailed"), variant: "danger" });
  };

  const askRevoke = () => {
    alertDialog.alert(t("notifications.feedRevokeTitle"), t("notifications.feedRevokeMessage"), [
      { text: t("settings.cancel"), style: "cancel" },
      {
        text: t("notifications.feedRevoke"),
        style: "destructive",
        onPress: () => {
          revokeFeed()
            .unwrap()
            .then(() => {
              setLink(null);
              toast.show({ label: t("notifications.feedRevoked") });
            }, showError);
        },
      },
    ]);
  };

  return (
    <div className="flex flex-col gap-3 pb-4">
      <SettingsRow title={t("notifications.feedTitle")} status={t("notifications.feedHint")} />
      <div className="flex flex-col gap-1 px-4 text-sm">
        <p className="font-medium">{t("notifications.feedStepsTitle")}</p>
        <ul className="text-muted">
          {steps.map((step) => (
            <li key={step}>• {step}</li>
          ))}
        </ul>
      </div>
      {link === null ? (
        <div className="flex flex-wrap gap-2 px-4">
          <Button size="sm" isDisabled={creating.isLoading} onPress={getLink}>
            <PendingContent pending={creating.isLoading}>{t("notifications.feedGet")}</PendingContent>
          </Button>
          <Button size="sm" variant="ghost" isDisabled={revoking.isLoading} onPress={askRevoke}>
            {t("notifications.feedRevoke")}
          </Button>
        </div>
      ) : (
        <div className="flex flex-col gap-2 px-4">
          <p className="text-sm font-medium">{t("notifications.feedLinkLabel")}</p>
          <p
            className="rounded-lg bg-default px-3 py-2 font-mono text-sm break-all select-all"
            data-feed-link
          >
            {link}
          </p>
          <div className="flex flex-wrap gap-2">
            <Button size="sm" variant="secondary" onPress={() => copy(link)}>
              {t("notifications.feedCopy")}
            </Button>
            <Button size="sm" variant="secondary" onPress={() => void open(link)}>
              {t("notifications.feedOpen")}
            </Button>
            <Button size="sm" variant="danger" isDisabled={revoking.isLoading} onPress={askRevoke}>
              {t("notifications.feedRevoke")}
            </Button>
          </div>
          <p className="text-sm text-muted">{t("notifications.feedPrivate")}</p>
        </div>
      )}
    </div>
  );
}
