import { Card } from "@heroui/react";
import { useTranslation } from "react-i18next";
import { PageContainer, PageHeader } from "@/core/shell";
import { selectUser, useAppSelector } from "@/core/store";
import { AccountActions } from "./AccountActions";
import { LanguageSection, ThemeSection } from "./appearance/AppearanceSections";
import { LinkedAccountsSection } from "./linkedAccounts/LinkedAccountsSection";
import { NotificationSettingsSection } from "./notifications/NotificationSettingsSection";
import { BiometricSlot, CalendarBlocksSlot, DesktopAlertsSlot, WidgetsSlot } from "./slots";
import { TimeZoneSection } from "./timeZone/TimeZoneSection";

/** Profile, sign-in ways, notifications, the desktop sections, appearance, language, zone and the account. */
export function SettingsPage() {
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
        <CalendarBlocksSlot />
        <NotificationSettingsSection />
        <DesktopAlertsSlot />
        <WidgetsSlot />
        <ThemeSection />
        <LanguageSection />
        <TimeZoneSection />
        <BiometricSlot />
        <AccountActions />
      </div>
    </PageContainer>
  );
}
