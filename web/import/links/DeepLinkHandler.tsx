// The main window's receiver of links: the browser sign-in's return and its outcome reports, shared
// events (opened once someone is signed in) and tool links for the import host.
import { useEffect, useRef } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import {
  takePendingBrowserFlow,
  useDesktopOAuthExchangeMutation,
  useSocialRegisterMutation,
  type BrowserFlowIntent,
} from "@/accounts";
import { api } from "@/core/api/api";
import { useApiErrorToaster } from "@/core/api";
import { deviceName, providerLabels } from "@/core/format";
import { routePaths, routeTo } from "@/core/shell/routes";
import { selectIsAuthenticated, signedIn } from "@/core/store/authSlice";
import { useAppDispatch, useAppSelector } from "@/core/store/hooks";
import { useToast } from "@/core/toast";
import { classifyDeepLink, type DeepLinkTarget } from "./classifyDeepLink";
import { subscribeDeepLinks } from "./deepLinks";
import { toolLinkChannel } from "./toolLinkChannel";

type OAuthDone = Extract<DeepLinkTarget, { kind: "oauth-done" }>;

const signInIntents: readonly BrowserFlowIntent[] = ["signin", "signup"];
const flowIntents: readonly BrowserFlowIntent[] = ["signin", "signup", "link", "connect"];

/** An outcome names the flow it ends; one that names none may end any of ours. */
function outcomeIntents(intent: string): readonly BrowserFlowIntent[] {
  const named = flowIntents.find((i) => i === intent);
  return named ? [named] : flowIntents;
}

const refreshedTags = [
  "AccountCalendars",
  "CalendarAccounts",
  "Events",
  "Insights",
  "LinkedAccounts",
  "Me",
] as const;

export function DeepLinkHandler() {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const navigate = useNavigate();
  const toast = useToast();
  const showApiError = useApiErrorToaster();
  const signedInNow = useAppSelector(selectIsAuthenticated);
  const [exchange] = useDesktopOAuthExchangeMutation();
  const [socialRegister] = useSocialRegisterMutation();
  // A shared event waits for someone to be signed in; a newer link replaces it.
  const sharedToken = useRef<string | null>(null);
  const openSharedEvent = (token: string) => void navigate(routeTo(routePaths.SharedEvent, { token }));

  const signInWithCode = async (code: string) => {
    const device_name = deviceName();
    try {
      const answer = await exchange({ code, device_name }).unwrap();
      if ("registration" in answer) {
        // The store's listener signs the new account in.
        const { id_token, provider } = answer.registration;
        await socialRegister({ device_name, id_token, provider }).unwrap();
      } else {
        dispatch(signedIn(answer));
      }
    } catch (error) {
      showApiError(error);
    }
  };

  const showOutcome = (link: OAuthDone) => {
    if (link.ok) {
      dispatch(api.util.invalidateTags([...refreshedTags]));
      const providerName = link.provider ? (providerLabels[link.provider] ?? link.provider) : "";
      if (link.intent === "connect")
        toast.show({
          label: t("accounts.connected", { email: link.email ?? providerName }),
          description: t("accounts.connectedDescription"),
          variant: "success",
        });
      if (link.intent === "link")
        toast.show({ label: t("settings.linked", { provider: providerName }), variant: "success" });
      return;
    }
    if (link.reason === "not_registered") {
      toast.show({
        label: t("auth.social.notRegistered", {
          provider: link.provider ? (providerLabels[link.provider] ?? link.provider) : "",
        }),
        description: t("auth.social.notRegisteredDescription"),
        actionLabel: t("auth.login.toRegister"),
        onActionPress: ({ hide }) => {
          hide();
          void navigate(routePaths.Register);
        },
        variant: "warning",
      });
      return;
    }
    toast.show({ label: link.message ?? t("auth.social.providerFailed"), variant: "danger" });
  };

  const handle = (url: URL) => {
    const target = classifyDeepLink(url);
    switch (target?.kind) {
      case "auth":
        if (signedInNow) return;
        if (!takePendingBrowserFlow(signInIntents)) {
          console.warn("Ignored a sign-in return link: no browser sign-in started here is waiting for one.");
          return;
        }
        void signInWithCode(target.code);
        return;
      case "oauth-done":
        if (!takePendingBrowserFlow(outcomeIntents(target.intent))) {
          console.warn("Ignored a sign-in outcome link: no browser sign-in started here is waiting for one.");
          return;
        }
        showOutcome(target);
        return;
      case "shared-event":
        if (signedInNow) openSharedEvent(target.token);
        else sharedToken.current = target.token;
        return;
      case "tool":
        toolLinkChannel.push(target.link);
        return;
      default:
        return;
    }
  };

  // Links go to the latest render's logic; the subscription itself lives as long as the handler.
  const latest = useRef(handle);
  useEffect(() => {
    latest.current = handle;
  });
  useEffect(() => subscribeDeepLinks((url) => latest.current(url)), []);

  useEffect(() => {
    const token = sharedToken.current;
    if (!signedInNow || token === null) return;
    sharedToken.current = null;
    void navigate(routeTo(routePaths.SharedEvent, { token }));
  }, [signedInNow, navigate]);

  return null;
}
