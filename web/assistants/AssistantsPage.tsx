import { Button, Card, Chip } from "@heroui/react";
import type { TFunction } from "i18next";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { SingleChoice, PageContainer } from "@/core/ui";
import { appConfig } from "@/core/config";
import { openExternalUrl } from "@/core/host";
import {
  assistantClientTabs,
  mcpAddCommand,
  mcpServerUrl,
  privacyPolicyUrl,
  type AssistantClientTab,
} from "./addresses";
import { AssistantStepCard } from "./AssistantStepCard";
import { CopyValueRow } from "./CopyValueRow";

/** A text the catalogue keeps as a list of lines. */
function textList(t: TFunction, key: string): string[] {
  const value: unknown = t(key, { returnObjects: true });
  return Array.isArray(value) ? value.map(String) : [];
}

function AssistantIcon() {
  return (
    <svg
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth={2}
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden
      className="size-6"
    >
      <path d="M12 3l1.8 4.7L18.5 9.5l-4.7 1.8L12 16l-1.8-4.7L5.5 9.5l4.7-1.8z" />
      <path d="M19 15l.8 2.2L22 18l-2.2.8L19 21l-.8-2.2L16 18l2.2-.8z" />
    </svg>
  );
}

function ClientSteps({ tab, serverUrl }: { tab: AssistantClientTab; serverUrl: string }) {
  const { t } = useTranslation();
  const steps = textList(t, `assistants.steps.${tab}`);
  return (
    <>
      <ol className="flex list-decimal flex-col gap-2 ps-5 text-sm">
        {steps.map((step, index) => (
          <li key={step}>
            {step}
            {tab === "claudeCode" && index === 0 && (
              <div className="mt-2">
                <CopyValueRow value={mcpAddCommand(serverUrl)} label={t("assistants.commandLabel")} />
              </div>
            )}
          </li>
        ))}
      </ol>
      {tab === "chatgpt" && <p className="text-sm text-muted">{t("assistants.chatgptNote")}</p>}
    </>
  );
}

/** "/assistants": how to reach the user's calendars from an AI assistant through the service's MCP server. */
export function AssistantsPage() {
  const { t } = useTranslation();
  const [tab, setTab] = useState<AssistantClientTab>("claude");
  const serverUrl = mcpServerUrl(appConfig.apiUrl);
  const privacyUrl = privacyPolicyUrl(appConfig.siteUrl);
  return (
    <PageContainer>
      <header className="mb-6 flex flex-col gap-2">
        <div className="flex items-center gap-3">
          <span className="flex size-11 items-center justify-center rounded-xl bg-accent text-accent-foreground">
            <AssistantIcon />
          </span>
          <Chip size="sm">MCP</Chip>
        </div>
        <h1 className="text-2xl font-semibold">{t("assistants.title")}</h1>
        <p className="text-sm text-muted">{t("assistants.subtitle")}</p>
      </header>
      <div className="flex flex-col gap-4">
        <AssistantStepCard step={1} title={t("assistants.urlTitle")}>
          <CopyValueRow value={serverUrl} label={t("assistants.urlLabel")} />
          <p className="text-sm text-muted">{t("assistants.urlHint")}</p>
        </AssistantStepCard>
        <AssistantStepCard step={2} title={t("assistants.addTitle")}>
          <SingleChoice
            label={t("assistants.addTitle")}
            hideLabel
            choices={assistantClientTabs}
            value={tab}
            labelOf={(id) => t(`assistants.tabs.${id}`)}
            onChange={setTab}
          />
          <ClientSteps tab={tab} serverUrl={serverUrl} />
        </AssistantStepCard>
        <AssistantStepCard step={3} title={t("assistants.authTitle")}>
          <p className="text-sm">{t("assistants.authBody")}</p>
        </AssistantStepCard>
        <div className="grid gap-4 md:grid-cols-2">
          <Card>
            <Card.Content className="flex flex-col gap-2">
              <h2 className="text-base font-semibold">{t("assistants.examplesTitle")}</h2>
              {textList(t, "assistants.examples").map((example) => (
                <p key={example} className="text-sm">{`“${example}”`}</p>
              ))}
            </Card.Content>
          </Card>
          <Card>
            <Card.Content className="flex flex-col gap-2">
              <h2 className="text-base font-semibold">{t("assistants.canTitle")}</h2>
              <ul className="flex list-disc flex-col gap-1 ps-5 text-sm">
                {textList(t, "assistants.can").map((ability) => (
                  <li key={ability}>{ability}</li>
                ))}
              </ul>
              <p className="text-sm text-muted">{t("assistants.confirmNote")}</p>
            </Card.Content>
          </Card>
        </div>
        <Card>
          <Card.Content className="flex flex-col items-start gap-2">
            <h2 className="text-base font-semibold">{t("assistants.privacyTitle")}</h2>
            <p className="text-sm">{t("assistants.privacyBody")}</p>
            {privacyUrl !== null && (
              <Button variant="ghost" size="sm" onPress={() => void openExternalUrl(privacyUrl)}>
                {t("assistants.privacyLink")}
              </Button>
            )}
            <h2 className="mt-2 text-base font-semibold">{t("assistants.disconnectTitle")}</h2>
            <p className="text-sm">{t("assistants.disconnectBody")}</p>
          </Card.Content>
        </Card>
      </div>
    </PageContainer>
  );
}
