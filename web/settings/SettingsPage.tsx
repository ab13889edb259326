import { Card } from "@heroui/react";
import { useTranslation } from "react-i18next";
import { PageContainer, PageHeader } from "@/core/ui";
import { selectUser, useAppSelector } from "@/core/store";
import { AccountActions } from "./AccountActions";
import { LanguageSection, ThemeSection } from "./appearance/AppearanceSections";
import { LinkedAccountsSection } from "./linkedAccounts/LinkedAccountsSection";
import { NotificationSettingsSection } from "./notifications/NotificationSettingsSection";
import type { SettingsSections } from "./sections";
import { TimeZoneSection } from "./timeZone/TimeZoneSection";

/** Profile, sign-in ways, notifications, the desktop sections, appearance, language, zone and the account. */
export function SettingsPage({ sections = {} }: { sections?: SettingsSections }) {
  const {
    calendarBlocks: CalendarBlocks,
    desktopAlerts: DesktopAlerts,
    widgets: Widgets,
    biometric: Biometric,
  } = sections;
  const { t } = useTranslation();
  const user = useAppSelector(selectUser);
  return (
    <PageContainer>
      <PageHeader title={t("settings.title")} />
      <div className="flex flex-col gap-8">
        {user && (
          <Card className="p-4">
            <Card.Header>
              <Card.Title className="text-lg">{user.name}</Card.Title>
              <Card.Description>{user.email}</Card.Description>
            </Card.Header>
          </Card>
        )}
        <LinkedAccountsSection />
        {CalendarBlocks && <CalendarBlocks />}
        <NotificationSettingsSection />
        {DesktopAlerts && <DesktopAlerts />}
        {Widgets && <Widgets />}
        <ThemeSection />
        <LanguageSection />
        <TimeZoneSection />
        {Biometric && <Biometric />}
        <AccountActions
          {...(sections.useBeforeSignOut ? { useBeforeSignOut: sections.useBeforeSignOut } : {})}
        />
      </div>
    </PageContainer>
  );
}
