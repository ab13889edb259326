import { Button, Separator, Spinner } from "@heroui/react";
import { Fragment, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { GoogleMark, MicrosoftMark, requestErrorText } from "@/accounts/ui";
import {
  oauthProviders,
  openOAuthTicketInBrowser,
  useBrowserHandoffToast,
  useLinkedAccountsQuery,
  useUnlinkAccountMutation,
  type OAuthProvider,
} from "@/accounts";
import { useApiErrorToaster } from "@/core/api";
import { providerLabels } from "@/core/format";
import { alertDialog, routePaths } from "@/core/shell";
import { LoadFailedCard, LockIcon, SkeletonGroup, SkeletonText } from "@/core/ui";
import { useAppDispatch } from "@/core/store";
import { useToast } from "@/core/toast";
import { SettingsRow, SettingsSection } from "@/settings/SettingsSection";
import { providerRowState } from "./rules";

const providerMarks: Record<OAuthProvider, () => React.ReactNode> = {
  google: GoogleMark,
  microsoft: MicrosoftMark,
};

function RowIcon({ children }: { children: React.ReactNode }) {
  return (
    <span
      aria-hidden="true"
      className="flex size-8 shrink-0 items-center justify-center rounded-full bg-default"
    >
      {children}
    </span>
  );
}

/** The password and the Google and Outlook sign-ins: link one in the browser, or unlink it. */
export function LinkedAccountsSection() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const dispatch = useAppDispatch();
  const toast = useToast();
  const handoff = useBrowserHandoffToast();
  const showError = useApiErrorToaster();
  const linked = useLinkedAccountsQuery();
  const [unlink] = useUnlinkAccountMutation();
  const [linking, setLinking] = useState<OAuthProvider | null>(null);
  // A second press before the re-render that disables the buttons must not start a second flow.
  const busy = useRef(false);

  const link = async (provider: OAuthProvider) => {
    if (busy.current) return;
    busy.current = true;
    setLinking(provider);
    try {
      const started = await openOAuthTicketInBrowser(dispatch, provider, "link").catch(() => null);
      if (started?.kind === "opened") handoff(started.url);
      else toast.show({ label: t("common.networkError"), variant: "danger" });
    } finally {
      busy.current = false;
      setLinking(null);
    }
  };

  const askUnlink = (provider: OAuthProvider) => {
    const name = providerLabels[provider] ?? provider;
    alertDialog.alert(t("settings.unlinkTitle", { provider: name }), t("settings.unlinkMessage"), [
      { text: t("settings.cancel"), style: "cancel" },
      {
        text: t("settings.unlink"),
        style: "destructive",
        onPress: () => void unlink(provider).unwrap().catch(showError),
      },
    ]);
  };

  const data = linked.data;
  return (
    <SettingsSection title={t("settings.linkedAccounts")} hint={t("settings.linkedAccountsHint")}>
      {linked.isError && !data ? (
        <div className="p-4">
          <LoadFailedCard onRetry={() => void linked.refetch()} reason={requestErrorText(linked.error, t)} />
        </div>
      ) : !data ? (
        <SkeletonGroup className="gap-4 p-4">
          {[0, 1, 2].map((i) => (
            <div key={i} className="flex flex-col gap-1">
              <SkeletonText width="w-1/3" />
              <SkeletonText size="sm" width="w-1/2" />
            </div>
          ))}
        </SkeletonGroup>
      ) : (
        <>
          <SettingsRow
            title={t("settings.password")}
            status={t(data.has_password ? "settings.passwordSet" : "settings.passwordMissing")}
            icon={
              <RowIcon>
                <LockIcon />
              </RowIcon>
            }
          >
            <Button size="sm" variant="secondary" onPress={() => void navigate(routePaths.Password)}>
              {t(data.has_password ? "settings.change" : "settings.create")}
            </Button>
          </SettingsRow>
          {oauthProviders.map((provider) => {
            const state = providerRowState(data, provider);
            const Mark = providerMarks[provider];
            const name = providerLabels[provider] ?? provider;
            return (
              <Fragment key={provider}>
                <Separator />
                <SettingsRow
                  title={name}
                  status={
                    state.kind === "notLinked" ? (
                      t("settings.notLinked")
                    ) : (
                      <>
                        {state.email}
                        {!state.canUnlink && <span className="block">{t("settings.unlinkLast")}</span>}
                      </>
                    )
                  }
                  icon={
                    <RowIcon>
                      <Mark />
                    </RowIcon>
                  }
                >
                  {state.kind === "notLinked" ? (
                    <Button
                      size="sm"
                      variant="secondary"
                      aria-label={t("settings.linkLabel", { provider: name })}
                      isPending={linking === provider}
                      isDisabled={linking !== null && linking !== provider}
                      onPress={() => void link(provider)}
                    >
                      {linking === provider && <Spinner size="sm" color="current" />}
                      {t("settings.link")}
                    </Button>
                  ) : (
                    state.canUnlink && (
                      <Button
                        size="sm"
                        variant="danger"
                        aria-label={t("settings.unlinkLabel", { provider: name })}
                        onPress={() => askUnlink(provider)}
                      >
                        {t("settings.unlink")}
                      </Button>
                    )
                  )}
                </SettingsRow>
              </Fragment>
            );
          })}
        </>
      )}
    </SettingsSection>
  );
}
