import { Button, Label, Switch } from "@heroui/react";
import { memo } from "react";
import { useTranslation } from "react-i18next";
import type { TimeRange, WeekdayKey } from "@/booking/api";
import { formatDate } from "@/core/format";
import { activeTimeZone } from "@/core/time";
import {
  addHours,
  copyMondayToWeek,
  endFromInput,
  endInputText,
  startFromInput,
  switchDay,
  validateAvailability,
  type Availability,
} from "@/booking/model/hours";
import { bookingLimits, timeStepSeconds, weekdayKeys } from "@/booking/model/limits";
import { FieldMessage } from "@/core/ui";
import { FormTextField } from "./FormTextField";

/** The long weekday name in the interface language, from a week of November 2026 that starts on Monday. */
function weekdayName(key: WeekdayKey): string {
  return formatDate(new Date(2026, 10, 23 + weekdayKeys.indexOf(key)), { weekday: "long" });
}

export interface HoursEditorProps {
  availability: Availability;
  onChange: (availability: Availability) => void;
  /** The service's message about the hours. */
  error: string | undefined;
}

/** The weekly bookable hours: a switch and the ranges of each day, with each day's problem under it. */
export const HoursEditor = memo(function HoursEditor({ availability, onChange, error }: HoursEditorProps) {
  const { t } = useTranslation();
  const setDay = (key: WeekdayKey, ranges: TimeRange[]) => onChange({ ...availability, [key]: ranges });

  return (
    <section className="flex flex-col gap-3" aria-labelledby="booking-hours-heading">
      <div>
        <h2 id="booking-hours-heading" className="text-base font-semibold">
          {t("booking.form.hours")}
        </h2>
        <p className="text-sm text-muted">{t("booking.form.hoursHint", { zone: activeTimeZone() })}</p>
      </div>
      {weekdayKeys.map((key) => {
        const ranges = availability[key] ?? [];
        const name = weekdayName(key);
        const problem = validateAvailability(ranges);
        const setRange = (index: number, range: TimeRange) =>
          setDay(
            key,
            ranges.map((r, i) => (i === index ? range : r)),
          );
        return (
          <div key={key} className="flex flex-col gap-2 border-b border-separator pb-3" data-weekday={key}>
            <div className="flex flex-wrap items-center gap-3">
              <Switch isSelected={ranges.length > 0} onChange={(on) => setDay(key, switchDay(on))}>
                <Switch.Content>
                  <Switch.Control>
                    <Switch.Thumb />
                  </Switch.Control>
                  <Label className="w-28">{name}</Label>
                </Switch.Content>
              </Switch>
              {ranges.length === 0 && <span className="text-sm text-muted">{t("booking.form.dayOff")}</span>}
            </div>
            {ranges.map((range, index) => (
              <div key={index} className="flex flex-wrap items-end gap-2 ps-12">
                <FormTextField
                  className="w-32"
                  type="time"
                  label={t("booking.form.from")}
                  value={range.from}
                  onChange={(text) => setRange(index, { ...range, from: startFromInput(text, range.from) })}
                  inputProps={{ step: timeStepSeconds }}
                />
                <FormTextField
                  className="w-32"
                  type="time"
                  label={t("booking.form.to")}
                  value={endInputText(range.to)}
                  onChange={(text) => setRange(index, { ...range, to: endFromInput(text, range.to) })}
                  inputProps={{ step: timeStepSeconds }}
                />
                <Button
                  isIconOnly
                  size="sm"
                  variant="ghost"
                  aria-label={t("booking.form.removeRange")}
                  onPress={() =>
                    setDay(
                      key,
                      ranges.filter((_, i) => i !== index),
                    )
                  }
                >
                  ×
                </Button>
              </div>
            ))}
            {ranges.length > 0 && ranges.length < bookingLimits.rangesPerDay && (
              <Button
                size="sm"
                variant="ghost"
                className="ms-12 self-start"
                onPress={() => setDay(key, addHours(ranges))}
              >
                {t("booking.form.addHours")}
              </Button>
            )}
            <FieldMessage
              className="ps-12"
              text={problem ? t(`booking.form.problems.${problem}`) : undefined}
            />
          </div>
        );
      })}
      <Button
        size="sm"
        variant="secondary"
        className="self-start"
        onPress={() => onChange(copyMondayToWeek(availability))}
      >
        {t("booking.form.copyMonday")}
      </Button>
      <FieldMessage text={error} />
    </section>
  );
});
