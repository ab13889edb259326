import { Button, Input, Label, TextField } from "@heroui/react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import {
  changeDate,
  changeStartTime,
  dateInputText,
  defaultEventTimes,
  timeInputText,
  type FormTimes,
} from "@/calendar";
import { toApiTime, zoneNow } from "@/core/time";
import { addInvitationOption } from "./options";

export interface OtherTimeBoxProps {
  options: readonly string[];
  onAdd: (options: string[]) => void;
}

/** A time typed by hand, starting at the next full hour of the display zone. */
export function OtherTimeBox({ options, onAdd }: OtherTimeBoxProps) {
  const { t } = useTranslation();
  const [times, setTimes] = useState<FormTimes>(() => defaultEventTimes());
  const [problem, setProblem] = useState<"past" | "duplicate" | "tooMany" | null>(null);
  const take = (next: FormTimes | null) => {
    if (!next) return;
    setTimes(next);
    setProblem(null);
  };
  const add = () => {
    const result = addInvitationOption(options, toApiTime(times.start), new Date());
    if (result.error) setProblem(result.error);
    else onAdd(result.options);
  };
  return (
    <div className="flex flex-col gap-3 rounded-xl border border-separator p-3">
      <div className="flex flex-wrap items-end gap-3">
        <TextField
          className="w-44"
          type="date"
          value={dateInputText(times.start)}
          onChange={(text) => take(changeDate(times, text))}
        >
          <Label>{t("invitations.form.day")}</Label>
          <Input min={dateInputText(zoneNow())} />
        </TextField>
        <TextField
          className="w-32"
          type="time"
          value={timeInputText(times.start)}
          onChange={(text) => take(changeStartTime(times, text))}
        >
          <Label>{t("invitations.form.time")}</Label>
          <Input />
        </TextField>
        <Button variant="secondary" onPress={add}>
          {t("invitations.form.add")}
        </Button>
      </div>
      {problem && (
        <p className="text-sm text-danger" role="alert">
          {t(`invitations.form.problem.${problem}`)}
        </p>
      )}
    </div>
  );
}
