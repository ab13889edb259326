import { Button, Card, Input, Label, Spinner, Switch, TextField } from "@heroui/react";
import { useRef, useState, type FormEvent } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { useApiErrorToaster } from "@/core/api";
import { useCalendarAccountsQuery, type CalendarAccount } from "@/accounts";
import { useCreateEventMutation, useEventDetailsQuery, useUpdateEventMutation } from "@/calendar/api";
import {
  FieldMessage,
  LoadFailedCard,
  PageContainer,
  PageHeader,
  SkeletonGroup,
  SkeletonText,
} from "@/core/ui";
import { useUnsavedChangesMark } from "@/core/shell/unsavedChanges";
import { routePaths, routeTo } from "@/core/shell/routes";
import { handOverToDetail } from "@/calendar/eventDetail/detailHandOver";
import { activeTimeZone } from "@/core/time/zone";
import { useToast } from "@/core/toast";
import { writableAccounts } from "@/calendar/model/providers";
import type { CalendarEvent, EventFormState, EventScope } from "@/calendar/model/records";
import { buildGuestNotice, hasGuestsToNotify } from "@/calendar/notice/rules";
import { askScope } from "@/calendar/scope/askScope";
import { AccountChoice, AccountDot } from "./AccountChoice";
import { useEventDraft } from "./draft";
import {
  GuestsSection,
  NoticeSection,
  RecurrenceSection,
  RemindersSection,
  TimesSection,
} from "./DraftSections";
import { OverlapWarning } from "./OverlapWarning";
import {
  canSaveEvent,
  createEventBody,
  eventTitleMaxLength,
  meetingSwitchShown,
  readGuestField,
  remindersText,
  updateEventArg,
} from "./save";
import { TravelTimeSelector } from "./TravelTimeSelector";

const typedFields = ["title", "location", "guestsText", "message"] as const;
const titleField = ["title"] as const;

/**
 * Creates an event, or edits the one in the route state. `returnTo` is the history entry of the event's
 * page when the edit was opened from it: a save goes back there with the saved record.
 */
export function EventForm({ state, returnTo }: { state: EventFormState; returnTo?: string }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const toast = useToast();
  // The service's word on the title goes under the field; anything else into the one toast.
  const [titleError, setTitleError] = useState<string | undefined>(undefined);
  const titleInput = useRef<HTMLInputElement>(null);
  const showApiError = useApiErrorToaster<{ title: string }>(titleField, (_name, error, options) => {
    setTitleError(error.message);
    if (options?.shouldFocus) titleInput.current?.focus();
  });
  const edited: CalendarEvent | undefined = state.event;
  const isEdit = edited !== undefined;

  const accounts = useCalendarAccountsQuery();
  const details = useEventDetailsQuery(edited?.id ?? 0, {
    skip: !edited || edited.account.provider === "device",
  });
  const [createEvent, creating] = useCreateEventMutation();
  const [updateEvent, updating] = useUpdateEventMutation();
  const busy = creating.isLoading || updating.isLoading;

  const { draft, change: changeDraft } = useEventDraft(
    state,
    details.data?.attendees.map((a) => a.email),
  );
  // Anything typed into the form's text fields is worth a question before the form is replaced.
  const [typed, setTyped] = useState(false);
  useUnsavedChangesMark(typed);
  const change: typeof changeDraft = (patch) => {
    if (typedFields.some((field) => field in patch)) setTyped(true);
    changeDraft(patch);
  };
  const { title, allDay, times, location, travel, reminders, guestsText, meeting, notify, message } = draft;
  const [initialReminders] = useState(() => remindersText(edited?.reminder_minutes));

  const writable = writableAccounts(accounts.data ?? []);
  const account: Pick<CalendarAccount, "id" | "provider" | "email" | "color"> | undefined = edited
    ? accounts.data?.find((a) => a.id === edited.account.id)
      ? edited.account
      : undefined
    : (writable.find((a) => a.id === draft.chosenAccount) ?? writable[0]);
  const provider = edited?.account.provider ?? account?.provider;
  const mayEdit = !isEdit || details.data?.can_edit === true;
  const hasMeeting = details.data?.has_meeting === true;
  const meetingOn = hasMeeting || meeting;
  const guests = readGuestField(guestsText);
  const noticeShown = isEdit && hasGuestsToNotify(details.data);

  const saveEnabled =
    !busy &&
    canSaveEvent({
      hasAccount: account !== undefined,
      mayEdit,
      title,
      invalidGuests: guests.invalid,
      allDay,
      start: times.start,
      end: times.end,
    });

  const values = () => ({
    accountId: account?.id ?? 0,
    allDay,
    attendees: guests.emails,
    start: times.start,
    end: times.end,
    location,
    timezone: activeTimeZone(),
    title,
    travelMinutes: travel,
    withMeeting: meetingOn,
  });

  const save = async (scope?: EventScope) => {
    if (!saveEnabled) return;
    try {
      if (edited) {
        if (edited.recurring && !scope) {
          askScope(t, {
            title: t("events.scopeTitle"),
            message: t("events.scopeEditMessage"),
            onChoose: (chosen) => void save(chosen),
          });
          return;
        }
        const updated = await updateEvent(
          updateEventArg({
            id: edited.id,
            values: values(),
            provider,
            reminders,
            initialReminders,
            notice: buildGuestNotice(hasGuestsToNotify(details.data), notify, message),
            ...(edited.recurring && scope ? { scope } : {}),
          }),
        ).unwrap();
        toast.show({ label: t("events.updated"), variant: "success" });
        if (returnTo !== undefined) {
          handOverToDetail(returnTo, updated);
          void navigate(-1);
        } else {
          void navigate(routeTo(routePaths.EventDetail, { id: updated.id }), {
            replace: true,
            state: { event: updated },
          });
        }
      } else {
        await createEvent(createEventBody(values(), provider, reminders, draft.recurrence)).unwrap();
        toast.show({ label: t("events.created"), variant: "success" });
        void navigate(-1);
      }
    } catch (error) {
      showApiError(error);
    }
  };

  const onSubmit = (e: FormEvent) => {
    e.preventDefault();
    void save();
  };

  if (!isEdit && accounts.data && writable.length === 0) {
    return (
      <PageContainer>
        <PageHeader title={t("events.newTitle")} back />
        <Card>
          <Card.Header>
            <Card.Title>{t("events.noAccountTitle")}</Card.Title>
            <Card.Description>{t("events.noAccountDescription")}</Card.Description>
          </Card.Header>
        </Card>
      </PageContainer>
    );
  }

  return (
    <PageContainer>
      <PageHeader title={t(isEdit ? "events.editTitle" : "events.newTitle")} back />
      <form className="flex flex-col gap-5" onSubmit={onSubmit} noValidate>
        {isEdit && details.data?.can_edit === false && (
          <Card className="border border-warning bg-warning-soft">
            <Card.Content>
              <p className="text-sm">{t("events.notOrganizer")}</p>
            </Card.Content>
          </Card>
        )}
        {isEdit && details.isLoading && (
          <div role="status" aria-label={t("common.loading")}>
            <Spinner size="sm" />
          </div>
        )}
        <TextField
          isRequired
          value={title}
          maxLength={eventTitleMaxLength}
          onChange={(text) => {
            setTitleError(undefined);
            change({ title: text });
          }}
          isInvalid={titleError !== undefined}
          validationBehavior="aria"
          autoFocus={!isEdit}
        >
          <Label>{t("events.title")}</Label>
          <Input ref={titleInput} placeholder={t("events.titlePlaceholder")} />
          <FieldMessage text={titleError} />
        </TextField>

        {accounts.data === undefined && accounts.isError ? (
          <div className="flex flex-col gap-1">
            <span className="text-sm font-medium">{t("events.account")}</span>
            <LoadFailedCard error={accounts.error} onRetry={() => void accounts.refetch()} />
          </div>
        ) : edited ? (
          <div className="flex flex-col gap-1">
            <span className="text-sm font-medium">{t("events.account")}</span>
            <span className="flex items-center gap-2 text-sm">
              <AccountDot color={edited.account.color} />
              {edited.account.email}
            </span>
          </div>
        ) : accounts.data === undefined ? (
          <SkeletonGroup className="gap-1">
            <SkeletonText size="sm" width="w-1/4" />
            <SkeletonText width="w-1/2" />
          </SkeletonGroup>
        ) : (
          <AccountChoice
            label={t("events.account")}
            accounts={writable}
            chosenId={account?.id ?? null}
            onChoose={(id) => change({ chosenAccount: id })}
          />
        )}

        <TimesSection draft={draft} change={change} />

        <OverlapWarning times={times} allDay={allDay} eventId={edited?.id ?? null} />

        <TextField value={location} onChange={(text) => change({ location: text })}>
          <Label>{t("events.location")}</Label>
          <Input />
        </TextField>

        {!allDay && <TravelTimeSelector value={travel} onChange={(minutes) => change({ travel: minutes })} />}

        <RemindersSection draft={draft} change={change} />

        <GuestsSection draft={draft} change={change} />

        <RecurrenceSection draft={draft} change={change} edited={edited} />

        {meetingSwitchShown(allDay, provider) && (
          <Switch isSelected={meetingOn} isDisabled={hasMeeting} onChange={(on) => change({ meeting: on })}>
            <Switch.Content>
              <Switch.Control>
                <Switch.Thumb />
              </Switch.Control>
              <Label>{t(provider === "microsoft" ? "events.addTeams" : "events.addMeet")}</Label>
            </Switch.Content>
          </Switch>
        )}

        {noticeShown && <NoticeSection draft={draft} change={change} provider={edited.account.provider} />}

        <div className="flex gap-2">
          <Button type="submit" isDisabled={!saveEnabled} isPending={busy}>
            {busy && <Spinner size="sm" color="current" />}
            {t(isEdit ? "events.saveChanges" : "events.save")}
          </Button>
          <Button variant="ghost" onPress={() => void navigate(-1)}>
            {t("settings.cancel")}
          </Button>
        </div>
      </form>
    </PageContainer>
  );
}
