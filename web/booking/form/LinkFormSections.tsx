// The link form's parts, each drawn from the one draft and changing it.
import { Button, Label, Switch } from "@heroui/react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { FieldMessage, SingleChoice } from "@/core/ui";
import { durationIsValid, type BookingLinkDraft } from "@/booking/model/bookingLink";
import type { FieldErrors } from "@/booking/model/fieldErrors";
import { bookingLimits, durationPresets } from "@/booking/model/limits";
import { NumberTextField } from "./NumberTextField";
import type { LinkDraftChange } from "./useBookingLinkDraft";

export interface LinkSectionProps {
  draft: BookingLinkDraft;
  change: LinkDraftChange;
  errors: FieldErrors;
}

const customChoice = "custom";

/** The preset lengths, or a typed one in minutes. */
export function DurationSection({
  draft,
  change,
  errors,
  custom,
  onCustomChange,
  submitted,
}: LinkSectionProps & { custom: boolean; onCustomChange: (custom: boolean) => void; submitted: boolean }) {
  const { t } = useTranslation();
  return (
    <div className="flex flex-col gap-2">
      <SingleChoice
        label={t("booking.form.duration")}
        choices={[...durationPresets.map(String), customChoice]}
        value={custom ? customChoice : String(draft.duration_minutes)}
        labelOf={(choice) =>
          choice === customChoice
            ? t("booking.form.custom")
            : t("booking.form.presetMinutes", { minutes: Number(choice) })
        }
        isInvalid={errors.duration_minutes !== undefined}
        onChange={(choice) => {
          if (choice === customChoice) onCustomChange(true);
          else {
            onCustomChange(false);
            change({ duration_minutes: Number(choice) });
          }
        }}
      />
      {custom && (
        <NumberTextField
          label={t("booking.form.customMinutes")}
          value={draft.duration_minutes}
          nullable={false}
          onChange={(minutes) => change({ duration_minutes: minutes ?? draft.duration_minutes })}
          description={t("booking.form.range", {
            min: bookingLimits.durationMin,
            max: bookingLimits.durationMax,
          })}
          descriptionInvalid={submitted && !durationIsValid(draft.duration_minutes)}
        />
      )}
      <FieldMessage text={errors.duration_minutes} />
    </div>
  );
}

type AdvancedKey =
  | "buffer_before_minutes"
  | "buffer_after_minutes"
  | "min_notice_minutes"
  | "slot_interval_minutes"
  | "max_per_day"
  | "booking_window_days";

/** The number fields behind "Advanced options"; only the two that allow null take an empty text as null. */
const advancedFields: readonly { key: AdvancedKey; label: string; hint?: string; nullable: boolean }[] = [
  { key: "buffer_before_minutes", label: "booking.form.bufferBefore", nullable: false },
  { key: "buffer_after_minutes", label: "booking.form.bufferAfter", nullable: false },
  {
    key: "min_notice_minutes",
    label: "booking.form.minNotice",
    hint: "booking.form.minNoticeHint",
    nullable: false,
  },
  {
    key: "slot_interval_minutes",
    label: "booking.form.slotInterval",
    hint: "booking.form.slotIntervalHint",
    nullable: true,
  },
  { key: "max_per_day", label: "booking.form.maxPerDay", hint: "booking.form.maxPerDayHint", nullable: true },
  { key: "booking_window_days", label: "booking.form.bookingWindow", nullable: false },
];

/** Buffers, notice, slot step, daily cap and window, folded away until asked for. */
export function AdvancedSection({ draft, change, errors }: LinkSectionProps) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  return (
    <div className="flex flex-col gap-3">
      <Button
        variant="ghost"
        className="self-start"
        aria-expanded={open}
        aria-controls="booking-advanced"
        onPress={() => setOpen((was) => !was)}
      >
        {t("booking.form.advanced")}
      </Button>
      {open && (
        <div id="booking-advanced" className="grid gap-3 sm:grid-cols-2">
          {advancedFields.map(({ key, label, hint, nullable }) => (
            <NumberTextField
              key={key}
              label={t(label)}
              description={hint === undefined ? undefined : t(hint)}
              value={draft[key]}
              nullable={nullable}
              onChange={(v) => change({ [key]: nullable ? v : (v ?? draft[key]) })}
              error={errors[key]}
            />
          ))}
        </div>
      )}
    </div>
  );
}

/** Whether the link takes bookings. */
export function ActiveSection({ draft, change, errors }: LinkSectionProps) {
  const { t } = useTranslation();
  return (
    <div className="flex flex-col gap-1">
      <Switch isSelected={draft.active} onChange={(active) => change({ active })}>
        <Switch.Content>
          <Switch.Control>
            <Switch.Thumb />
          </Switch.Control>
          <Label>{t("booking.active")}</Label>
        </Switch.Content>
      </Switch>
      <p className="text-sm text-muted">{t("booking.form.activeHint")}</p>
      <FieldMessage text={errors.active} />
    </div>
  );
}
