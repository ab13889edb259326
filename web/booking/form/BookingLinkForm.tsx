import { Button, Card, Label, Switch } from "@heroui/react";
import { useCallback, useEffect, useRef, useState, type FormEvent } from "react";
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
import { FieldMessage, PageContainer, PageHeader, PendingContent } from "@/core/ui";
import { alertDialog, routePaths } from "@/core/shell";
import { selectUser, useAppSelector } from "@/core/store";
import { useToast } from "@/core/toast";
import {
  bookingLinkPayload,
  finishedSlug,
  isBookingLinkValid,
  publicBookingPageUrl,
  selectedAccountId,
  usableBookingAccounts,
} from "@/booking/model/bookingLink";
import { availabilityError } from "@/booking/model/fieldErrors";
import type { Availability } from "@/booking/model/hours";
import { bookingLimits, slugPattern } from "@/booking/model/limits";
import { focusFirstProblem } from "./focusFirstProblem";
import { FormTextField } from "./FormTextField";
import { HoursEditor } from "./HoursEditor";
import { ActiveSection, AdvancedSection, DurationSection } from "./LinkFormSections";
import { QuestionsEditor } from "./QuestionsEditor";
import { useBookingLinkDraft } from "./useBookingLinkDraft";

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

  const { draft, change, changeTitle, changeSlug, errors, setErrors, customDuration, setCustomDuration } =
    useBookingLinkDraft(link, accounts.data ?? []);
  const [submitted, setSubmitted] = useState(false);
  // Counts refused saves; each one, once drawn, takes the focus to the first problem.
  const [refusals, setRefusals] = useState(0);
  const formRef = useRef<HTMLFormElement>(null);
  useEffect(() => {
    if (refusals > 0 && formRef.current) focusFirstProblem(formRef.current);
  }, [refusals]);
  const usable = usableBookingAccounts(accounts.data ?? []);
  const accountId = selectedAccountId(draft, usable, editing);
  const account = accounts.data?.find((a) => a.id === accountId);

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
    if (!isBookingLinkValid(body)) {
      setRefusals((n) => n + 1);
      return;
    }
    try {
      if (link) await updateLink({ id: link.id, ...body }).unwrap();
      else await createLink(body).unwrap();
      toast.show({ label: t(link ? "booking.form.saved" : "booking.form.created"), variant: "success" });
      void navigate(-1);
    } catch (error) {
      setErrors(showApiError(error).fields);
      setRefusals((n) => n + 1);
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

  return (
    <PageContainer>
      <PageHeader title={t(editing ? "booking.form.editTitle" : "booking.form.newTitle")} back />
      <form ref={formRef} className="flex flex-col gap-5" onSubmit={onSubmit} noValidate>
        <FormTextField
          label={t("booking.form.title")}
          value={draft.title}
          onChange={changeTitle}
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
            onChange={changeSlug}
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

        <DurationSection
          draft={draft}
          change={change}
          errors={errors}
          custom={customDuration}
          onCustomChange={setCustomDuration}
          submitted={submitted}
        />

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

        <AdvancedSection draft={draft} change={change} errors={errors} />

        <ActiveSection draft={draft} change={change} errors={errors} />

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
