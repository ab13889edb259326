import { Card, Label, SearchField, Switch } from "@heroui/react";
import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { PageContainer, PageHeader } from "@/core/ui";
import { timeZoneChanged, useAppDispatch } from "@/core/store";
import { systemTimeZone } from "@/core/time";
import { useZoneOverride } from "./useZoneOverride";
import { ZoneRow } from "./ZoneRow";
import { ZoneUnavailableNotice } from "./ZoneUnavailableNotice";
import { filterTimeZones } from "@/core/time";

/** Picks the display zone: the device's, or one of the list. */
export function TimeZonePage() {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const { override, shown, unavailable } = useZoneOverride();
  const [query, setQuery] = useState("");
  const zones = useMemo(() => filterTimeZones(query), [query]);

  return (
    <PageContainer>
      <PageHeader title={t("timeZone.title")} back />
      <Card className="mb-6 flex flex-col gap-3 p-4">
        <h2 className="text-sm font-semibold text-muted">{t("timeZone.default")}</h2>
        <ZoneRow zone={shown} />
        <Switch
          className="w-full"
          isSelected={override === null}
          onChange={(useDevice) => dispatch(timeZoneChanged(useDevice ? null : systemTimeZone()))}
        >
          <Switch.Content className="flex w-full items-center gap-3">
            <span className="flex-1">{t("timeZone.useDevice")}</span>
            <Switch.Control>
              <Switch.Thumb />
            </Switch.Control>
          </Switch.Content>
        </Switch>
        <p className="text-sm text-muted">{t("timeZone.hint")}</p>
        <ZoneUnavailableNotice zone={unavailable} />
      </Card>
      {override !== null && (
        <div className="flex flex-col gap-3">
          <SearchField value={query} onChange={setQuery} fullWidth>
            <Label>{t("timeZone.search")}</Label>
            <SearchField.Group>
              <SearchField.SearchIcon />
              <SearchField.Input placeholder={t("timeZone.search")} />
              <SearchField.ClearButton />
            </SearchField.Group>
          </SearchField>
          {zones.length === 0 ? (
            <p className="text-sm text-muted">{t("timeZone.noMatch")}</p>
          ) : (
            <ul className="flex flex-col gap-1" aria-label={t("timeZone.title")}>
              {zones.map((zone) => (
                <li key={zone}>
                  <button
                    type="button"
                    aria-pressed={zone === shown}
                    data-zone={zone}
                    className="flex w-full items-center rounded-lg px-3 py-2 text-left hover:bg-default focus-visible:outline-2 focus-visible:outline-focus aria-pressed:bg-accent-soft"
                    onClick={() => dispatch(timeZoneChanged(zone))}
                  >
                    <ZoneRow zone={zone} />
                  </button>
                </li>
              ))}
            </ul>
          )}
        </div>
      )}
    </PageContainer>
  );
}
