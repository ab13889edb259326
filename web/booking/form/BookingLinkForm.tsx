import { Button, Card, Label, Switch } from "@heroui/react";
import { useCallback, useState, type FormEvent } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import {
  useBookingLinksQuery,
  useCreateBookingLinkMutation,
  useDeleteBookingLinkMutation,
  useUpdateBookingLinkMutation,
  type BookingLink,
  type BookingLinkFields,
  type BookingQuestion,
} from "@/booking/api";
import { useCalendarAccountsQuery } from "@/accounts";
import { AccountChoice } from "@/calendar/ui";
import { normalizeApiError, useApiErrorToaster } from "@/core/api";
import { FieldMessage, PageContainer, PageHeader, PendingContent, SingleChoice } from "@/core/ui";
import { alertDialog, routePaths } from "@/core/shell";
import { selectUser, useAppSelector } from "@/core/store";
import { useToast } from "@/core/toast";
import {
  bookingLinkDraft,
  bookingLinkPayload,
  cleanTypedSlug,
  durationIsValid,
  finishedSlug,
  isBookingLinkValid,
  publicBookingPageUrl,
  selectedAccountId,
  slugFromTitle,
  usableBookingAccounts,
  type BookingLinkDraft,
} from "@/booking/model/bookingLink";
import { availabilityError, withoutFieldErrors, type FieldErrors } from "@/booking/model/fieldErrors";
import type { Availability } from "@/booking/model/hours";
import { bookingLimits, durationPresets, slugPattern } from "@/booking/model/limits";
import { FormTextField } from "./FormTextField";
import { HoursEditor } from "./HoursEditor";
import { NumberTextField } from "./NumberTextField";
import { QuestionsEditor } from "./QuestionsEditor";

const customChoice = "custom";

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

/** Creates a booking link, or edits the one given. */
export function BookingLinkForm({ link }: { link: BookingLink | undefined }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const toast = useToast();
  const showApiError = useApiErrorToaster();
  const user = useAppSelector(selectUser);
  const accounts = useCalendarAccountsQuery();
  const links = useBookingLinksQuery();
  const [createLink, creating] = useCreateBookingLinkMutation();
  const [updateLink, updating] = useUpdateBookingLinkMutation();
  const [deleteLink] = useDeleteBookingLinkMutation();
  const saving = creating.isLoading || updating.isLoading;
  const editing = link !== undefined;

  const [draft, setDraft] = useState<BookingLinkDraft>(() => bookingLinkDraft(link, accounts.data ?? []));
  const [slugEdited, setSlugEdited] = useState(editing);
  const [errors, setErrors] = useState<FieldErrors>({});
  const [submitted, setSubmitted] = useState(false);
  const [advanced, setAdvanced] = useState(false);
  const [customDuration, setCustomDuration] = useState(
    () => !(durationPresets as readonly number[]).includes(draft.duration_minutes),
  );

  const usable = usableBookingAccounts(accounts.data ?? []);
  const accountId = selectedAccountId(draft, usable, editing);
  const account = accounts.data?.find((a) => a.id === accountId);

  /** Changes fields of the draft; their service errors go with the old values. */
  const change = useCallback(
    (fields: Partial<BookingLinkDraft>, errorField: string = Object.keys(fields)[0] ?? "") => {
      setDraft((d) => ({ ...d, ...fields }));
      setErrors((e) => withoutFieldErrors(e, errorField));
    },
    [],
  );
  // Stable, so that typing elsewhere does not draw the two large editors again.
  const changeHours = useCallback((availability: Availability) => change({ availability }), [change]);
  const changeQuestions = useCallback(
    (questions: BookingQuestion[], field: string) => change({ questions }, field),
    [change],
  );

  if (!editing && accounts.data && usable.length === 0) {
    return (
      <PageContainer>
        <PageHeader title={t("booking.form.newTitle")} back />
        <Card>
          <Card.Header>
            <Card.Title>{t("booking.noAccountTitle")}</Card.Title>
            <Card.Description>{t("booking.noAccountDescription")}</Card.Description>
          </Card.Header>
          <Card.Footer>
            <Button onPress={() => void navigate(routePaths.Accounts)}>{t("accounts.title")}</Button>
          </Card.Footer>
        </Card>
      </PageContainer>
    );
  }

  const slugPreview = finishedSlug(draft.slug);
  const resultUrl =
    slugPreview !== "" ? publicBookingPageUrl(user?.handle ?? "", links.data ?? [], slugPreview) : null;
  const slugInvalid = submitted && !slugPattern.test(slugPreview);
  const blankTitle = draft.title.trim() === "";

  const save = async () => {
    if (saving || blankTitle) return;
    setSubmitted(true);
    const body: BookingLinkFields = bookingLinkPayload(draft, accountId);
    if (!isBookingLinkValid(body)) return;
    try {
      if (link) await updateLink({ id: link.id, ...body }).unwrap();
      else await createLink(body).unwrap();
      toast.show({ label: t(link ? "booking.form.saved" : "booking.form.created"), variant: "success" });
      void navigate(-1);
    } catch (error) {
      setErrors(showApiError(error).fields);
    }
  };

  const onSubmit = (e: FormEvent) => {
    e.preventDefault();
    void save();
  };

  const askDelete = () => {
    if (!link) return;
    alertDialog.alert(t("booking.form.deleteTitle", { title: link.title }), t("booking.form.deleteMessage"), [
      { text: t("settings.cancel"), style: "cancel" },
      {
        text: t("booking.form.delete"),
        style: "destructive",
        onPress: () => {
          deleteLink(link.id)
            .unwrap()
            .then(
              () => {
                toast.show({ label: t("booking.form.deleted"), variant: "success" });
                void navigate(-1);
              },
              (error: unknown) => {
                const info = normalizeApiError(error);
                toast.show({ label: info.message ?? t("common.unknownError"), variant: "danger" });
              },
            );
        },
      },
    ]);
  };

  const durationChoice = customDuration ? customChoice : String(draft.duration_minutes);

  return (
    <PageContainer>
      <PageHeader title={t(editing ? "booking.form.editTitle" : "booking.form.newTitle")} back />
      <form className="flex flex-col gap-5" onSubmit={onSubmit} noValidate>
        <FormTextField
          label={t("booking.form.title")}
          value={draft.title}
          onChange={(title) => {
            change({ title, ...(slugEdited ? {} : { slug: slugFromTitle(title) }) });
            if (!slugEdited) setErrors((e) => withoutFieldErrors(e, "slug"));
          }}
          error={errors.title}
          maxLength={bookingLimits.titleLength}
          placeholder={t("booking.form.titlePlaceholder")}
          isRequired
          inputProps={{ autoFocus: !editing }}
        />
        <div className="flex flex-col gap-1">
          <FormTextField
            label={t("booking.form.slug")}
            value={draft.slug}
            onChange={(typed) => {
              setSlugEdited(true);
              change({ slug: cleanTypedSlug(typed) });
            }}
            error={errors.slug}
            description={t("booking.form.slugHint")}
            descriptionInvalid={slugInvalid}
            maxLength={bookingLimits.slugLength}
            isRequired
            inputProps={{ autoCapitalize: "none", autoCorrect: "off", spellCheck: false }}
          />
          {resultUrl !== null && (
            <p className="break-all text-sm text-muted">{t("booking.form.resultUrl", { url: resultUrl })}</p>
          )}
        </div>
        <FormTextField
          label={t("booking.form.description")}
          value={draft.description ?? ""}
          onChange={(description) => change({ description })}
          error={errors.description}
          maxLength={bookingLimits.descriptionLength}
          multiline
        />

        <div className="flex flex-col gap-2">
          <SingleChoice
            label={t("booking.form.duration")}
            choices={[...durationPresets.map(String), customChoice]}
            value={durationChoice}
            labelOf={(choice) =>
              choice === customChoice
                ? t("booking.form.custom")
                : t("booking.form.presetMinutes", { minutes: Number(choice) })
            }
            isInvalid={errors.duration_minutes !== undefined}
            onChange={(choice) => {
              if (choice === customChoice) setCustomDuration(true);
              else {
                setCustomDuration(false);
                change({ duration_minutes: Number(choice) });
              }
            }}
          />
          {customDuration && (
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

        <div className="flex flex-col gap-1">
          <AccountChoice
            label={t("booking.form.account")}
            accounts={editing && account && !usable.includes(account) ? [account, ...usable] : usable}
            chosenId={accountId === 0 ? null : accountId}
            onChoose={(id) => change({ calendar_account_id: id })}
          />
          <FieldMessage text={errors.calendar_account_id} />
        </div>

        {account?.provider !== "icloud" && (
          <Switch isSelected={draft.with_meeting} onChange={(with_meeting) => change({ with_meeting })}>
            <Switch.Content>
              <Switch.Control>
                <Switch.Thumb />
              </Switch.Control>
              <Label>
                {t(account?.provider === "microsoft" ? "booking.form.withTeams" : "booking.form.withMeet")}
              </Label>
            </Switch.Content>
          </Switch>
        )}

        <FormTextField
          label={t("booking.form.location")}
          value={draft.location ?? ""}
          onChange={(location) => change({ location })}
          error={errors.location}
          maxLength={bookingLimits.locationLength}
        />

        <HoursEditor
          availability={draft.availability}
          onChange={changeHours}
          error={availabilityError(errors)}
        />

        <QuestionsEditor
          questions={draft.questions}
          errors={errors}
          submitted={submitted}
          onChange={changeQuestions}
        />

        <div className="flex flex-col gap-3">
          <Button
            variant="ghost"
            className="self-start"
            aria-expanded={advanced}
            aria-controls="booking-advanced"
            onPress={() => setAdvanced((open) => !open)}
          >
            {t("booking.form.advanced")}
          </Button>
          {advanced && (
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

        <div className="flex flex-wrap gap-2">
          <Button type="submit" isDisabled={saving || blankTitle}>
            <PendingContent pending={saving}>{t("booking.form.save")}</PendingContent>
          </Button>
          {editing && (
            <Button variant="danger-soft" onPress={askDelete}>
              {t("booking.form.delete")}
            </Button>
          )}
        </div>
      </form>
    </PageContainer>
  );
}
