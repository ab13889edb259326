import { Button, Input, Label, ListBox, Select, Switch, TextField } from "@heroui/react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { formatAmount } from "@/core/format";
import { allDayDefaultTime, mostRemindersPerEvent, quickReminderPicks, type ReminderUnit } from "./constants";
import { shortReminderDate } from "./labels";
import {
  clockText,
  customReminderMinutes,
  isDayUnit,
  reminderTimeFor,
  reminderUnitsFor,
  type CustomReminder,
  type ReminderAnchor,
} from "./model";

export interface CustomReminderEditorProps {
  anchor: ReminderAnchor;
  /** The event's current list. */
  chosen: readonly number[];
  onAdd: (values: number[]) => void;
}

function defaultTime(anchor: ReminderAnchor): string {
  return anchor.allDay ? allDayDefaultTime : clockText(anchor.start);
}

/** The add-reminder box: an amount of a unit before the event, on day units at a time of day, or daily. */
export function CustomReminderEditor({ anchor, chosen, onAdd }: CustomReminderEditorProps) {
  const { t } = useTranslation();
  const [request, setRequest] = useState<CustomReminder>(() => ({
    amount: 1,
    unit: "days",
    daily: false,
    time: defaultTime(anchor),
  }));

  // A new start or an all-day switch makes the old time of day meaningless: start again from the default.
  const anchorKey = `${anchor.allDay}|${anchor.start.getTime()}`;
  const [seenAnchorKey, setSeenAnchorKey] = useState(anchorKey);
  if (seenAnchorKey !== anchorKey) {
    setSeenAnchorKey(anchorKey);
    setRequest((r) => ({ ...r, time: defaultTime(anchor) }));
  }

  const result = customReminderMinutes(anchor, request);
  const values = "minutes" in result ? result.minutes : [];
  const fresh = values.filter((m) => !chosen.includes(m));
  const problem =
    "problem" in result
      ? result.problem
      : fresh.length === 0
        ? "already"
        : chosen.length + fresh.length > mostRemindersPerEvent
          ? "tooMany"
          : null;

  const times = values.map((m) => reminderTimeFor(anchor, m));
  const first = times[0];
  const last = times[times.length - 1];
  const preview =
    first && last
      ? times.length > 1
        ? t("events.reminders.previewDaily", {
            count: times.length,
            from: shortReminderDate(first),
            to: shortReminderDate(last),
            time: clockText(first),
          })
        : t("events.reminders.preview", { date: shortReminderDate(first), time: clockText(first) })
      : "";

  const units = reminderUnitsFor(anchor.allDay);
  const dayUnit = isDayUnit(request.unit);
  const update = (change: Partial<CustomReminder>) => setRequest((r) => ({ ...r, ...change }));

  return (
    <section
      className="flex flex-col gap-3 rounded-xl border border-default p-3"
      aria-labelledby="add-reminder"
    >
      <h3 id="add-reminder" className="text-sm font-semibold">
        {t("events.reminders.addTitle")}
      </h3>
      {/* The row wraps between its two phrases only ("2 days before" | "at 18:00"), so a word never
          dangles at a line's end away from what it joins. */}
      <div className="flex flex-wrap items-end gap-x-2 gap-y-3">
        <div className="flex items-end gap-2">
          <TextField
            className="w-24"
            type="number"
            value={Number.isNaN(request.amount) ? "" : String(request.amount)}
            onChange={(text) => update({ amount: text.trim() === "" ? Number.NaN : Number(text) })}
          >
            <Label>{t("events.reminders.amount")}</Label>
            <Input min={0} inputMode="numeric" />
          </TextField>
          <Select
            className="w-36"
            selectedKey={request.unit}
            onSelectionChange={(key) => key !== null && update({ unit: key as ReminderUnit })}
          >
            <Label>{t("events.reminders.unit")}</Label>
            <Select.Trigger>
              <Select.Value />
              <Select.Indicator />
            </Select.Trigger>
            <Select.Popover>
              <ListBox>
                {units.map((unit) => (
                  <ListBox.Item key={unit} id={unit} textValue={t(`events.reminders.units.${unit}`)}>
                    {t(`events.reminders.units.${unit}`)}
                  </ListBox.Item>
                ))}
              </ListBox>
            </Select.Popover>
          </Select>
          <span className="pb-2">{t("events.reminders.beforeWord")}</span>
        </div>
        {dayUnit && (
          <div className="flex items-end gap-2">
            <span className="pb-2">{t("events.reminders.atWord")}</span>
            <TextField
              className="w-32"
              type="time"
              value={request.time}
              onChange={(time) => update({ time })}
            >
              <Label>{t("events.reminders.time")}</Label>
              <Input step={60} />
            </TextField>
          </div>
        )}
      </div>
      {dayUnit && (
        <Switch isSelected={request.daily} onChange={(daily) => update({ daily })}>
          <Switch.Content>
            <Switch.Control>
              <Switch.Thumb />
            </Switch.Control>
            {t("events.reminders.daily")}
          </Switch.Content>
        </Switch>
      )}
      <p role="status" aria-live="polite" className={problem ? "text-sm text-danger" : "text-sm text-muted"}>
        {problem ? t(`events.reminders.problems.${problem}`) : preview}
      </p>
      <div className="flex flex-wrap items-center gap-2">
        <Button size="sm" isDisabled={problem !== null} onPress={() => onAdd(fresh)}>
          {t("events.reminders.add")}
        </Button>
        <span className="text-sm text-muted">{t("events.reminders.quick")}</span>
        {quickReminderPicks
          .filter((pick) => units.includes(pick.unit))
          .map((pick) => (
            <Button
              key={pick.unit}
              size="sm"
              variant="tertiary"
              onPress={() => update({ amount: pick.amount, unit: pick.unit, daily: false })}
            >
              {formatAmount(pick.amount, pick.unit)}
            </Button>
          ))}
      </div>
    </section>
  );
}
