import { Card } from "@heroui/react";
import { useId } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { routePaths } from "@/core/shell";
import { useZoneOverride } from "./useZoneOverride";
import { ZoneRow } from "./ZoneRow";
import { ZoneUnavailableNotice } from "./ZoneUnavailableNotice";

/** The settings page's time-zone row: the zone in use, a button to the time-zone page. */
export function TimeZoneSection() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const headingId = useId();
  const { override, shown, unavailable } = useZoneOverride();
  return (
    <section aria-labelledby={headingId} className="flex flex-col gap-2">
      <h2 id={headingId} className="text-sm font-semibold text-muted uppercase">
        {t("timeZone.section")}
      </h2>
      <Card className="p-0">
        <button
          type="button"
          className="flex w-full items-center gap-3 rounded-[inherit] px-4 py-3 text-left hover:bg-default focus-visible:outline-2 focus-visible:outline-focus"
          onClick={() => void navigate(routePaths.TimeZone)}
        >
          <span className="flex min-w-0 flex-1 flex-col">
            <span className="sr-only">{t("timeZone.title")}</span>
            <ZoneRow zone={shown} />
            {override === null && <span className="text-sm text-muted">{t("timeZone.useDevice")}</span>}
          </span>
          <span aria-hidden="true" className="text-muted">
            ›
          </span>
        </button>
      </Card>
      <ZoneUnavailableNotice zone={unavailable} />
    </section>
  );
}
