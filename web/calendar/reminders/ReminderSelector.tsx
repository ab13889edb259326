import { Button, Label, ToggleButton, ToggleButtonGroup } from "@heroui/react";
import { useId } from "react";
import { useTranslation } from "react-i18next";
import { selectUser, useAppSelector } from "@/core/store";
import { CustomReminderEditor } from "./CustomReminderEditor";
import { reminderRelativeLabel, reminderRowLabel } from "./labels";
import {
  clampReminderList,
  groupReminderRows,
  normalizeReminderMinutes,
  reminderTimeFor,
  type ReminderAnchor,
  type ReminderRow,
} from "./model";

export interface ReminderSelectorProps {
  allDay: boolean;
  /** Timed: the start on the display zone's clock. All-day: the event's date. */
  start: Date;
  /** null: the user's defaults apply. */
  value: number[] | null;
  onChange: (value: number[] | null) => void;
}

type Mode = "default" | "custom";

/** The reminder field: the user's defaults, or a list of the event's own. */
export function ReminderSelector({ allDay, start, value, onChange }: ReminderSelectorProps) {
  const { t } = useTranslation();
  const labelId = useId();
  const user = useAppSelector(selectUser);
  const userDefaults = user?.notifications?.reminder_minutes;
  const defaults = allDay ? [] : normalizeReminderMinutes(userDefaults);
  const current = value === null ? [] : clampReminderList(value, allDay);
  const anchor: ReminderAnchor = { allDay, start };
  const mode: Mode = value === null ? "default" : "custom";

  // Without the user's record (its request failed) the defaults are unknown, not empty.
  const defaultText = allDay
    ? t("events.reminders.modeDefaultAllDay")
    : user === null
      ? t("events.reminders.modeDefaultUnknown")
      : defaults.length > 0
        ? t("events.reminders.modeDefault", {
            list: defaults
              .map((m) => reminderRelativeLabel(anchor, reminderTimeFor(anchor, m), t))
              .join(", "),
          })
        : t("events.reminders.modeDefaultOff");

  const choose = (next: Mode) => {
    if (next === mode) return;
    onChange(next === "custom" ? [...defaults] : null);
  };
  const remove = (row: ReminderRow) => {
    const gone = row.kind === "daily" ? row.minutes : [row.minutes];
    onChange(current.filter((m) => !gone.includes(m)));
  };

  return (
    <div className="flex flex-col gap-3">
      <Label id={labelId}>{t("events.reminders.label")}</Label>
      <ToggleButtonGroup
        aria-labelledby={labelId}
        selectionMode="single"
        disallowEmptySelection
        selectedKeys={[mode]}
        onSelectionChange={(keys) => {
          const [key] = [...keys];
          if (key === "default" || key === "custom") choose(key);
        }}
        orientation="vertical"
        className="items-stretch"
      >
        <ToggleButton id="default" className="w-full justify-start">
          {defaultText}
        </ToggleButton>
        <ToggleButton id="custom" className="w-full justify-start">
          {t("events.reminders.modeCustom")}
        </ToggleButton>
      </ToggleButtonGroup>
      {mode === "custom" && (
        <>
          <p className="text-sm font-medium">{t("events.reminders.willRemind")}</p>
          {current.length === 0 ? (
            <p className="text-sm text-muted">{t("events.reminders.none")}</p>
          ) : (
            <ul className="flex flex-col gap-1">
              {groupReminderRows(anchor, current).map((row) => {
                const label = reminderRowLabel(anchor, row, t);
                return (
                  <li key={label} className="flex items-center gap-2 text-sm">
                    <span aria-hidden="true">🔔</span>
                    <span className="flex-1">{label}</span>
                    <Button
                      size="sm"
                      variant="ghost"
                      isIconOnly
                      aria-label={t("events.reminders.remove", { label })}
                      onPress={() => remove(row)}
                    >
                      ✕
                    </Button>
                  </li>
                );
              })}
            </ul>
          )}
          <CustomReminderEditor
            anchor={anchor}
            chosen={current}
            onAdd={(values) => onChange(clampReminderList([...current, ...values], allDay))}
          />
        </>
      )}
    </div>
  );
}
