import { useTranslation } from "react-i18next";
import { appConfig } from "../config";

/** Stands in for the routed shell until surface routing arrives, so the host has a real page. */
export function PlaceholderShell() {
  const { t } = useTranslation();
  return (
    <main className="flex min-h-screen flex-col items-center justify-center gap-3 p-8">
      <h1 className="text-3xl font-semibold">{appConfig.appName}</h1>
      <p className="text-muted">{t("common.loading")}</p>
    </main>
  );
}
