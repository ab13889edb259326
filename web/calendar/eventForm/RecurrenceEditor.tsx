import { Input, Label, TextField, ToggleButton, ToggleButtonGroup } from "@heroui/react";
import { useEffect, useId, useState } from "react";
import { useTranslation } from "react-i18next";
import { localDateText } from "@/calendar/model/allDay";
import { formatDateInText } from "@/core/format";
import type { Recurrence, RecurrenceFreq, WeekdayCode } from "@/calendar/model/records";
import {
  clampRecurrenceCount,
  clampRecurrenceInterval,
  recurrenceFromPreset,
  recurrencePresets,
  toggleRecurrenceDay,
  weekdayCodes,
  type RecurrencePreset,
} from "@/calendar/model/recurrence";
import {
  clampUntil,
  defaultRecurrenceCount,
  recurrenceEndings,
  reportedRecurrence,
  type RecurrenceChoice,
  type RecurrenceEnding,
} from "./recurrenceChoice";
import { RecurrenceStepper } from "./RecurrenceStepper";

export interface RecurrenceEditorProps {
  start: Date;
  onChange: (recurrence: Recurrence | null) => void;
}

const frequencies: readonly RecurrenceFreq[] = ["daily", "weekly", "monthly", "yearly"];

/** Weekday names come from a fixed week that starts on Sunday 15 November 2026, in the codes' order. */
function weekdayName(code: WeekdayCode, language: string, weekday: "narrow" | "long"): string {
  const day = new Date(2026, 10, 15 + weekdayCodes.indexOf(code));
  return new Intl.DateTimeFormat(language, { weekday }).format(day);
}

function firstKey(keys: Iterable<unknown>): string | undefined {
  const [key] = [...keys];
  return typeof key === "string" ? key : undefined;
}

/** How a new event repeats: a preset, or a custom rule with its end. */
export function RecurrenceEditor({ start, onChange }: RecurrenceEditorProps) {
  const { t, i18n } = useTranslation();
  const language = i18n.language;
  const titleId = useId();
  const endsId = useId();
  const [choice, setChoice] = useState<RecurrenceChoice>(() => ({
    preset: "none",
    custom: recurrenceFromPreset("custom", start)!,
    ending: "never",
    count: null,
    until: null,
  }));
  const update = (change: Partial<RecurrenceChoice>) => setChoice((c) => ({ ...c, ...change }));

  // A last day the start has moved past follows the start.
  const startDate = localDateText(start);
  if (choice.until !== null && choice.until < startDate) update({ until: startDate });

  const startMs = start.getTime();
  useEffect(() => {
    onChange(reportedRecurrence(choice, new Date(startMs)));
    // The parent's handler may change on every render; only the choice and the start matter.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [choice, startMs]);

  const presetLabel = (preset: RecurrencePreset) => {
    switch (preset) {
      case "weekly":
        return t("events.repeat.weekly", {
          day: formatDateInText(start, { weekday: "long" }),
        });
      case "monthly":
        return t("events.repeat.monthly", { day: start.getDate() });
      case "yearly":
        return t("events.repeat.yearly", {
          date: formatDateInText(start, { day: "numeric", month: "long" }),
        });
      default:
        return t(`events.repeat.${preset}`);
    }
  };

  const rule = choice.custom;
  const setRule = (change: Partial<Recurrence>) => update({ custom: { ...rule, ...change } });
  const intervalLabel = t(`events.repeat.units.${rule.freq}`, { count: rule.interval });
  const count = choice.count ?? defaultRecurrenceCount;

  return (
    <div className="flex flex-col gap-3">
      <Label id={titleId}>{t("events.repeat.title")}</Label>
      <ToggleButtonGroup
        aria-labelledby={titleId}
        selectionMode="single"
        disallowEmptySelection
        selectedKeys={[choice.preset]}
        onSelectionChange={(keys) => {
          const key = firstKey(keys);
          if (key && (recurrencePresets as readonly string[]).includes(key))
            update({ preset: key as RecurrencePreset });
        }}
        orientation="vertical"
        className="items-stretch"
        size="sm"
      >
        {recurrencePresets.map((preset) => (
          <ToggleButton key={preset} id={preset} className="w-full justify-start">
            {presetLabel(preset)}
          </ToggleButton>
        ))}
      </ToggleButtonGroup>
      {choice.preset === "custom" && (
        <div className="flex flex-col gap-3 rounded-xl border border-separator p-3">
          <RecurrenceStepper
            label={intervalLabel}
            value={rule.interval}
            onChange={(n) => setRule({ interval: clampRecurrenceInterval(n) })}
          />
          <ToggleButtonGroup
            aria-label={t("events.repeat.custom")}
            selectionMode="single"
            disallowEmptySelection
            selectedKeys={[rule.freq]}
            onSelectionChange={(keys) => {
              const key = firstKey(keys);
              if (key && (frequencies as readonly string[]).includes(key))
                setRule({ freq: key as RecurrenceFreq });
            }}
            size="sm"
          >
            {frequencies.map((freq) => (
              <ToggleButton key={freq} id={freq}>
                {t(`events.repeat.frequencies.${freq}`)}
              </ToggleButton>
            ))}
          </ToggleButtonGroup>
          {rule.freq === "weekly" && (
            <ToggleButtonGroup
              aria-label={t("events.repeat.frequencies.weekly")}
              selectionMode="multiple"
              selectedKeys={rule.by_day}
              onSelectionChange={(keys) => {
                const next = new Set([...keys].map(String));
                const changed = weekdayCodes.find((code) => next.has(code) !== rule.by_day.includes(code));
                if (changed) setRule({ by_day: toggleRecurrenceDay(rule.by_day, changed) });
              }}
              size="sm"
            >
              {weekdayCodes.map((code) => (
                <ToggleButton key={code} id={code} aria-label={weekdayName(code, language, "long")}>
                  {weekdayName(code, language, "narrow")}
                </ToggleButton>
              ))}
            </ToggleButtonGroup>
          )}
          <span id={endsId} className="text-sm font-medium">
            {t("events.repeat.ends")}
          </span>
          <ToggleButtonGroup
            aria-labelledby={endsId}
            selectionMode="single"
            disallowEmptySelection
            selectedKeys={[choice.ending]}
            onSelectionChange={(keys) => {
              const key = firstKey(keys);
              if (key && (recurrenceEndings as readonly string[]).includes(key))
                update({ ending: key as RecurrenceEnding });
            }}
            size="sm"
          >
            {recurrenceEndings.map((ending) => (
              <ToggleButton key={ending} id={ending}>
                {t(`events.repeat.ending.${ending}`)}
              </ToggleButton>
            ))}
          </ToggleButtonGroup>
          {choice.ending === "until" && (
            <TextField
              className="w-48"
              type="date"
              value={clampUntil(choice.until, start)}
              onChange={(text) => {
                if (/^\d{4}-\d{2}-\d{2}$/.test(text)) update({ until: clampUntil(text, start) });
              }}
            >
              <Label>{t("events.repeat.untilLabel")}</Label>
              <Input min={startDate} />
            </TextField>
          )}
          {choice.ending === "count" && (
            <RecurrenceStepper
              label={t("events.repeat.times", { count })}
              value={count}
              onChange={(n) => update({ count: clampRecurrenceCount(n) })}
            />
          )}
        </div>
      )}
    </div>
  );
}
