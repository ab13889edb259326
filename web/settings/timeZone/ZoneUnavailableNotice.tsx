import { useTranslation } from "react-i18next";

/** Says why the device zone shows although the user chose another one. */
export function ZoneUnavailableNotice({ zone }: { zone: string | null }) {
  const { t } = useTranslation();
  if (zone === null) return null;
  return (
    <p role="status" className="rounded-lg bg-warning-soft px-3 py-2 text-sm text-warning-soft-foreground">
      {t("timeZone.unavailable", { zone })}
    </p>
  );
}
