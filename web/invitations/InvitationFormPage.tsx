import { Button, Card, Input, Label, Spinner, TextArea, TextField } from "@heroui/react";
import { useEffect, useState, type FormEvent } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { useBookingLinksQuery } from "@/booking";
import { useCalendarAccountsQuery } from "@/accounts";
import { AccountChoice, GuestsField } from "@/calendar/ui";
import { useApiErrorToaster } from "@/core/api";
import { formatDate, formatDuration, formatTime } from "@/core/format";
import { PageContainer, PageHeader, SingleChoice, SkeletonGroup, SkeletonText } from "@/core/ui";
import { routePaths, routeTo } from "@/core/shell";
import { activeTimeZone, toZoneTime, zoneNow } from "@/core/time";
import { useToast } from "@/core/toast";
import { useCreateInvitationMutation } from "./api";
import { parseInvitationGuests } from "./guests";
import {
  invitationLimits,
  suggestionWindow,
  toggleInvitationOption,
  validateInvitationOptions,
} from "./options";
import { OtherTimeBox } from "./OtherTimeBox";
import { bookableLinks, defaultSenderAccount, invitationCapableAccounts } from "./senders";
import { canSendInvitation, createInvitationBody } from "./sending";
import { SuggestedTimes } from "./SuggestedTimes";

/** How often an idle form looks at the clock again, so a chosen time that passes shows as passed. */
export const idleClockCheckMs = 15_000;

const shortDay = (iso: string) =>
  formatDate(toZoneTime(iso), { weekday: "short", day: "numeric", month: "short" });

/** A new render every `idleClockCheckMs` and when asked: each render checks the times against the clock. */
function useClockCheck(): () => void {
  const [, setChecks] = useState(0);
  useEffect(() => {
    const timer = setInterval(() => setChecks((n) => n + 1), idleClockCheckMs);
    return () => clearInterval(timer);
  }, []);
  return () => setChecks((n) => n + 1);
}

/** "/booking/invitations/new": propose times of one link to guests. */
export function InvitationFormPage() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const toast = useToast();
  const showApiError = useApiErrorToaster();
  const links = useBookingLinksQuery();
  const accounts = useCalendarAccountsQuery();
  const [createInvitation, creating] = useCreateInvitationMutation();
  const [suggestionDays] = useState(() => suggestionWindow(zoneNow()));
  const checkClockAgain = useClockCheck();
  const now = new Date();

  const [chosenLink, setChosenLink] = useState<number | null>(null);
  const [options, setOptions] = useState<string[]>([]);
  const [chosenSender, setChosenSender] = useState<number | null>(null);
  const [otherOpen, setOtherOpen] = useState(false);
  const [guestsText, setGuestsText] = useState("");
  const [title, setTitle] = useState("");
  const [message, setMessage] = useState("");

  const offered = bookableLinks(links.data ?? []);
  const link = offered.find((l) => l.id === chosenLink) ?? offered[0];
  const capable = invitationCapableAccounts(accounts.data ?? []);
  const sender =
    capable.find((a) => a.id === chosenSender) ?? defaultSenderAccount(accounts.data ?? [], link);
  const guests = parseInvitationGuests(guestsText);
  const problem = validateInvitationOptions(options, now);
  const sendable = (now: Date) =>
    !creating.isLoading && canSendInvitation({ linkId: link?.id ?? null, options, guests, now });

  const chooseLink = (id: number) => {
    if (id === link?.id) return;
    setChosenLink(id);
    setOptions([]);
    setChosenSender(null);
  };

  const send = async (e: FormEvent) => {
    e.preventDefault();
    // The clock is read again here: a time may have passed while the form sat untouched.
    if (!link || !sendable(new Date())) {
      checkClockAgain();
      return;
    }
    try {
      const answer = await createInvitation(
        createInvitationBody({
          linkId: link.id,
          senderId: sender?.id ?? null,
          guests,
          options,
          title,
          message,
        }),
      ).unwrap();
      toast.show({
        label: answer.message ?? t("invitations.detail.title"),
        variant: answer.invitation.needs_reconnect ? "warning" : "success",
      });
      void navigate(routeTo(routePaths.InvitationDetail, { id: answer.invitation.id }), { replace: true });
    } catch (error) {
      showApiError(error);
    }
  };

  if (links.data && offered.length === 0)
    return (
      <PageContainer>
        <PageHeader title={t("invitations.form.title")} back />
        <Card>
          <Card.Header>
            <Card.Title>{t("invitations.form.noLinksTitle")}</Card.Title>
            <Card.Description>{t("invitations.form.noLinksDescription")}</Card.Description>
          </Card.Header>
          <Card.Footer>
            <Button onPress={() => void navigate(routePaths.BookingLinkForm)}>
              {t("invitations.form.createLink")}
            </Button>
          </Card.Footer>
        </Card>
      </PageContainer>
    );

  return (
    <PageContainer>
      <PageHeader title={t("invitations.form.title")} back />
      <form className="flex flex-col gap-6" onSubmit={(e) => void send(e)} noValidate>
        <section className="flex flex-col gap-2">
          <h2 id="invitation-link" className="text-sm font-medium">
            {t("invitations.form.link")}
          </h2>
          <p className="text-xs text-muted">{t("invitations.form.linkHint")}</p>
          {links.data ? (
            <SingleChoice
              label={t("invitations.form.link")}
              labelledBy="invitation-link"
              choices={offered.map((l) => l.id)}
              value={link?.id ?? null}
              labelOf={(id) => {
                const l = offered.find((candidate) => candidate.id === id)!;
                return `${l.title} · ${formatDuration(l.duration_minutes)}`;
              }}
              onChange={chooseLink}
            />
          ) : (
            <SkeletonGroup>
              <SkeletonText size="lg" width="w-1/2" />
            </SkeletonGroup>
          )}
        </section>

        <section className="flex flex-col gap-2">
          <h2 className="text-sm font-medium">{t("invitations.form.times")}</h2>
          <p className="text-xs text-muted">{t("invitations.form.timesHint")}</p>
          <SuggestedTimes
            linkId={link?.id ?? null}
            window={suggestionDays}
            tz={activeTimeZone()}
            options={options}
            onChange={setOptions}
          />
          <p className="text-sm">{t("invitations.form.selected", { count: options.length })}</p>
          {options.length > 0 && (
            <ul className="flex flex-wrap gap-2">
              {options.map((iso) => {
                const text = `${shortDay(iso)} · ${formatTime(iso)}`;
                return (
                  <li key={iso}>
                    <Button
                      size="sm"
                      variant="secondary"
                      className="rounded-full"
                      aria-label={t("invitations.form.removeOption", { time: text })}
                      onPress={() => setOptions(toggleInvitationOption(options, iso))}
                    >
                      {`${text}  ✕`}
                    </Button>
                  </li>
                );
              })}
            </ul>
          )}
          {(problem === "tooFew" || problem === "past") && (
            <p className="text-sm text-danger" role="alert">
              {t(`invitations.form.problem.${problem}`)}
            </p>
          )}
          {otherOpen ? (
            <OtherTimeBox
              options={options}
              onAdd={(next) => {
                setOptions(next);
                setOtherOpen(false);
              }}
            />
          ) : (
            <Button
              variant="ghost"
              className="self-start"
              isDisabled={options.length >= invitationLimits.maxOptions}
              onPress={() => setOtherOpen(true)}
            >
              {t("invitations.form.addOther")}
            </Button>
          )}
        </section>

        <GuestsField
          label={t("invitations.form.guests")}
          placeholder={t("invitations.form.guestsPlaceholder")}
          text={guestsText}
          onChange={setGuestsText}
          invalidMessage={(emails) => t("invitations.form.invalidGuests", { emails })}
          problem={guests.tooMany ? t("invitations.form.tooManyGuests") : null}
          isRequired
        />

        <TextField value={title} onChange={setTitle} maxLength={invitationLimits.titleLength}>
          <Label>{t("invitations.form.subject")}</Label>
          <Input placeholder={link?.title ?? ""} />
        </TextField>
        <TextField value={message} onChange={setMessage} maxLength={invitationLimits.messageLength}>
          <Label>{t("invitations.form.message")}</Label>
          <TextArea rows={3} placeholder={t("invitations.form.messagePlaceholder")} />
        </TextField>

        {capable.length > 0 && (
          <div className="flex flex-col gap-1">
            <AccountChoice
              label={t("invitations.form.sender")}
              accounts={capable}
              chosenId={sender?.id ?? null}
              onChoose={setChosenSender}
            />
            <p className="text-xs text-muted">
              {t(
                sender?.provider === "microsoft"
                  ? "invitations.form.senderMicrosoft"
                  : "invitations.form.senderGoogle",
              )}
            </p>
          </div>
        )}

        <div className="flex gap-2">
          <Button type="submit" isDisabled={!sendable(now)} isPending={creating.isLoading}>
            {creating.isLoading && <Spinner size="sm" color="current" />}
            {t("invitations.form.send")}
          </Button>
          <Button variant="ghost" onPress={() => void navigate(-1)}>
            {t("settings.cancel")}
          </Button>
        </div>
      </form>
    </PageContainer>
  );
}
