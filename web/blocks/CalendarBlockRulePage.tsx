import { Button, Checkbox, Input, Label, Radio, RadioGroup, TextField } from "@heroui/react";
import { useId, useState, type FormEvent, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useLocation, useNavigate } from "react-router";
import {
  useCalendarBlockCalendarsQuery,
  useCreateCalendarBlockMutation,
  useUpdateCalendarBlockMutation,
  type BlockableAccount,
  type CalendarBlockRule,
} from "@/blocks/api";
import {
  FieldMessage,
  LoadFailedCard,
  SingleChoice,
  SwitchRow,
  PageContainer,
  PageHeader,
  PendingContent,
  SkeletonGroup,
  SkeletonText,
} from "@/core/ui";
import { normalizeApiError, toastLabelFor } from "@/core/api";
import { useToast } from "@/core/toast";
import {
  blockBody,
  blockTitleModes,
  calendarKey,
  draftFromRule,
  isDraftValid,
  maxBlockTargets,
  maxBlockTitleLength,
  newBlockDraft,
  targetCandidates,
  withSource,
  withTarget,
  type BlockCalendarChoice,
  type CalendarBlockDraft,
} from "./draft";

function ruleOf(state: unknown): CalendarBlockRule | null {
  if (typeof state !== "object" || state === null || !("rule" in state)) return null;
  const rule = (state as { rule: unknown }).rule;
  return typeof rule === "object" && rule !== null && typeof (rule as { id?: unknown }).id === "number"
    ? (rule as CalendarBlockRule)
    : null;
}

function Dot({ color }: { color: string }) {
  return (
    <span aria-hidden="true" className="size-3 shrink-0 rounded-full" style={{ backgroundColor: color }} />
  );
}

function FormPart({ title, hint, children }: { title: string; hint?: string; children: ReactNode }) {
  return (
    <section className="flex flex-col gap-2">
      <h2 className="text-base font-semibold">{title}</h2>
      {hint !== undefined && <p className="-mt-1 text-sm text-muted">{hint}</p>}
      {children}
    </section>
  );
}

const choiceOf = (
  account: BlockableAccount,
  calendar: BlockableAccount["calendars"][number],
): BlockCalendarChoice => ({
  account_id: account.id,
  calendar_id: calendar.id,
  calendar_name: calendar.name,
});

function SourceChoice({
  accounts,
  draft,
  onChoose,
}: {
  accounts: readonly BlockableAccount[];
  draft: CalendarBlockDraft;
  onChoose: (source: BlockCalendarChoice) => void;
}) {
  const { t } = useTranslation();
  const labelId = useId();
  const byKey = new Map(
    accounts.flatMap((a) => a.calendars.map((c) => [calendarKey(choiceOf(a, c)), choiceOf(a, c)])),
  );
  return (
    <RadioGroup
      aria-labelledby={labelId}
      value={draft.source === null ? null : calendarKey(draft.source)}
      onChange={(key) => {
        const chosen = byKey.get(key);
        if (chosen) onChoose(chosen);
      }}
    >
      <span id={labelId} className="sr-only">
        {t("calendarBlocks.sourceLabel")}
      </span>
      {accounts.map((account) => (
        <div key={account.id} className="flex flex-col gap-1 py-1">
          <div className="flex items-center gap-2 text-sm font-medium">
            <Dot color={account.color} />
            {account.email}
          </div>
          {account.error !== null && (
            <p className="text-sm text-danger">{t("calendarBlocks.errors.reconnect")}</p>
          )}
          {account.calendars.map((calendar) => (
            <Radio key={calendar.id} value={calendarKey(choiceOf(account, calendar))} className="ps-5">
              <Radio.Control>
                <Radio.Indicator />
              </Radio.Control>
              <Radio.Content className="flex items-center gap-2 text-sm">
                <Dot color={calendar.color ?? account.color} />
                {calendar.name}
              </Radio.Content>
            </Radio>
          ))}
        </div>
      ))}
    </RadioGroup>
  );
}

function TargetChoice({
  accounts,
  draft,
  onTick,
}: {
  accounts: readonly BlockableAccount[];
  draft: CalendarBlockDraft;
  onTick: (target: BlockCalendarChoice, ticked: boolean) => void;
}) {
  const { t } = useTranslation();
  const candidates = targetCandidates(accounts, draft.source);
  if (candidates.length === 0) return <p className="text-sm text-muted">{t("calendarBlocks.noTargets")}</p>;
  const ticked = new Set(draft.targets.map(calendarKey));
  return (
    <div className="flex flex-col gap-2">
      {candidates.map((account) => (
        <div key={account.id} className="flex flex-col gap-1 py-1">
          <span className="text-sm font-medium">{account.email}</span>
          {account.calendars.map((calendar) => {
            const choice = choiceOf(account, calendar);
            return (
              <Checkbox
                key={calendar.id}
                className="ps-5"
                isSelected={ticked.has(calendarKey(choice))}
                onChange={(on) => onTick(choice, on)}
              >
                <Checkbox.Content className="flex items-center gap-2 text-sm">
                  <Checkbox.Control>
                    <Checkbox.Indicator />
                  </Checkbox.Control>
                  {calendar.name}
                </Checkbox.Content>
              </Checkbox>
            );
          })}
        </div>
      ))}
    </div>
  );
}

// The five switches of the form, in the order they are shown.
const optionSwitches = [
  ["private", "private"],
  ["includeTentative", "tentative"],
  ["includeAllDay", "allDay"],
  ["includeFree", "free"],
  ["active", "active"],
] as const satisfies readonly (readonly [keyof CalendarBlockDraft, string])[];

/** "/settings/calendar-blocks/rule": a new rule, or the one the navigation state carries. */
export function CalendarBlockRulePage() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const toast = useToast();
  const location = useLocation();
  const [rule] = useState(() => ruleOf(location.state));
  const [draft, setDraft] = useState(() => (rule ? draftFromRule(rule) : newBlockDraft()));
  const [fields, setFields] = useState<Record<string, string>>({});
  const calendars = useCalendarBlockCalendarsQuery();
  const [create, creating] = useCreateCalendarBlockMutation();
  const [update, updating] = useUpdateCalendarBlockMutation();
  const saving = creating.isLoading || updating.isLoading;
  const accounts = calendars.data ?? [];
  const change = (next: Partial<CalendarBlockDraft>) => setDraft((d) => ({ ...d, ...next }));

  // A source the service no longer lists cannot be saved: the list stays empty when it cannot be read.
  const valid = isDraftValid(draft) && calendars.data !== undefined;

  const save = async (event: FormEvent) => {
    event.preventDefault();
    if (saving || !valid || draft.source === null) return;
    const body = blockBody({ ...draft, source: draft.source });
    setFields({});
    try {
      if (rule) await update({ id: rule.id, ...body }).unwrap();
      else await create(body).unwrap();
    } catch (error) {
      const info = normalizeApiError(error);
      setFields(info.fields);
      // Field errors alone show under their parts; a toast only says what no part of the form shows.
      const label = toastLabelFor(info, Object.keys(info.fields).length);
      if (label !== null)
        toast.show({ label: "key" in label ? t(label.key) : label.text, variant: "danger" });
      return;
    }
    toast.show({ label: t(rule ? "calendarBlocks.saved" : "calendarBlocks.created"), variant: "success" });
    void navigate(-1);
  };

  return (
    <PageContainer>
      <PageHeader title={t(rule ? "calendarBlocks.editTitle" : "calendarBlocks.newTitle")} back />
      <form className="flex flex-col gap-6" noValidate onSubmit={(e) => void save(e)}>
        <FormPart title={t("calendarBlocks.sourceLabel")} hint={t("calendarBlocks.sourceHint")}>
          {calendars.data === undefined && !calendars.isError ? (
            <SkeletonGroup className="gap-2">
              <SkeletonText size="sm" width="w-1/2" />
              <SkeletonText size="sm" width="w-2/3" />
              <SkeletonText size="sm" width="w-1/3" />
            </SkeletonGroup>
          ) : calendars.data === undefined ? (
            <LoadFailedCard error={calendars.error} onRetry={() => void calendars.refetch()} />
          ) : (
            <SourceChoice
              accounts={accounts}
              draft={draft}
              onChoose={(source) => setDraft((d) => withSource(d, source))}
            />
          )}
          <FieldMessage text={fields.source_account_id ?? fields.source_calendar_id} />
        </FormPart>
        {draft.source !== null && (
          <FormPart
            title={t("calendarBlocks.targetsLabel")}
            hint={t("calendarBlocks.targetsHint", { count: maxBlockTargets })}
          >
            <TargetChoice
              accounts={accounts}
              draft={draft}
              onTick={(target, on) => setDraft((d) => withTarget(d, target, on))}
            />
            <FieldMessage text={fields.targets} />
          </FormPart>
        )}
        <FormPart title={t("calendarBlocks.titleLabel")}>
          <SingleChoice
            label={t("calendarBlocks.titleLabel")}
            hideLabel
            choices={blockTitleModes}
            value={draft.titleMode}
            labelOf={(mode) => t(`calendarBlocks.titleModes.${mode}`)}
            onChange={(titleMode) => change({ titleMode })}
          />
          {draft.titleMode === "custom" && (
            <TextField
              isRequired
              maxLength={maxBlockTitleLength}
              value={draft.customTitle}
              onChange={(customTitle) => change({ customTitle })}
              isInvalid={fields.title !== undefined}
            >
              <Label>{t("calendarBlocks.customTitle")}</Label>
              <Input placeholder={t("calendarBlocks.defaultTitle")} />
              <FieldMessage text={fields.title} />
            </TextField>
          )}
          {draft.titleMode === "copy" && <p className="text-sm text-muted">{t("calendarBlocks.copyHint")}</p>}
        </FormPart>
        <FormPart title={t("calendarBlocks.optionsLabel")}>
          {optionSwitches.map(([field, text]) => (
            <SwitchRow
              key={field}
              hint={t(`calendarBlocks.${text}Hint`)}
              isSelected={draft[field]}
              onChange={(on) => change({ [field]: on })}
            >
              {t(`calendarBlocks.${text}`)}
            </SwitchRow>
          ))}
        </FormPart>
        <p className="text-sm text-muted">{t("calendarBlocks.silentNote")}</p>
        <Button type="submit" className="self-start" isDisabled={saving || !valid} isPending={saving}>
          <PendingContent pending={saving}>{t("calendarBlocks.save")}</PendingContent>
        </Button>
      </form>
    </PageContainer>
  );
}
