import { Label, ToggleButton, ToggleButtonGroup } from "@heroui/react";
import { useId } from "react";
import { useTranslation } from "react-i18next";
import { selectUser, useAppSelector } from "@/core/store";
import { formatDuration } from "@/core/time/format";

/** Minutes of travel the user can set aside before an event. */
export const travelTimeChoices = [5, 10, 15, 20, 30, 45, 60, 90, 120, 180] as const;

export interface TravelTimeSelectorProps {
  value: number | null;
  onChange: (minutes: number | null) => void;
}

export function TravelTimeSelector({ value, onChange }: TravelTimeSelectorProps) {
  const { t } = useTranslation();
  const labelId = useId();
  // Time-to-leave alerts are on unless the user turned them off.
  const travelPush = useAppSelector(selectUser)?.notifications?.travel_push !== false;
  return (
    <div className="flex flex-col gap-2">
      <Label id={labelId}>{t("events.travel.label")}</Label>
      <ToggleButtonGroup
        aria-labelledby={labelId}
        selectionMode="single"
        disallowEmptySelection
        selectedKeys={[value === null ? "none" : String(value)]}
        onSelectionChange={(keys) => {
          const [key] = [...keys];
          if (key === undefined) return;
          onChange(key === "none" ? null : Number(key));
        }}
        className="flex-wrap"
        size="sm"
      >
        <ToggleButton id="none">{t("events.travel.none")}</ToggleButton>
        {travelTimeChoices.map((minutes) => (
          <ToggleButton key={minutes} id={String(minutes)}>
            {formatDuration(minutes)}
          </ToggleButton>
        ))}
      </ToggleButtonGroup>
      {value !== null && (
        <p className="text-xs text-muted">{t(travelPush ? "events.travel.hint" : "events.travel.off")}</p>
      )}
    </div>
  );
}
