// What the review does with a duplicate pair or a conflicting event: merge, dismiss, decline.

import { useTranslation } from "react-i18next";
import { askScope } from "@/calendar/ui";
import { isReadOnlyProvider, useRespondToEventMutation, type CalendarEvent } from "@/calendar";
import { normalizeApiError, useApiErrorToaster } from "@/core/api";
import { providerDisplayName } from "@/core/format";
import { alertDialog } from "@/core/shell";
import { useToast } from "@/core/toast";
import {
  useDismissDuplicateMutation,
  useMergeEventMutation,
  type DuplicatePair,
  type MergeMode,
} from "./api";
import { orderedPair } from "./rules";

export interface ReviewActions {
  mergePair: (duplicate: DuplicatePair) => void;
  notDuplicate: (duplicate: DuplicatePair) => void;
  decline: (event: CalendarEvent) => void;
  /** A merge, a dismissal or a decline is under way. */
  isBusy: boolean;
}

export function useReviewActions(): ReviewActions {
  const { t } = useTranslation();
  const toast = useToast();
  const showApiError = useApiErrorToaster();
  const [mergeEvent, merging] = useMergeEventMutation();
  const [dismissDuplicate, dismissing] = useDismissDuplicateMutation();
  const [respondToEvent, responding] = useRespondToEventMutation();
  const cancel = { text: t("settings.cancel"), style: "cancel" as const };

  const sendMerge = async (keep: CalendarEvent, copy: CalendarEvent, mode: MergeMode, confirm: boolean) => {
    try {
      await mergeEvent({ id: copy.id, keep_id: keep.id, mode, confirm }).unwrap();
    } catch (error) {
      const guests = normalizeApiError(error).fields.confirm;
      if (guests === undefined || confirm) {
        showApiError(error);
        return;
      }
      // The service wants the copy's guests taken into account. Hiding or deleting was asked already:
      // this only confirms that choice, sent confirmed, so a second refusal is an ordinary error.
      const confirmed =
        mode === "delete"
          ? { text: t("review.deleteAnyway"), style: "destructive" as const }
          : { text: t("review.hideHere") };
      alertDialog.alert(t("review.guestsTitle"), guests, [
        cancel,
        { ...confirmed, onPress: () => void sendMerge(keep, copy, mode, true) },
      ]);
      return;
    }
    toast.show({ label: t("review.merged"), variant: "success" });
  };

  const askMode = (keep: CalendarEvent, copy: CalendarEvent) => {
    const { provider, email } = copy.account;
    const providerName = providerDisplayName(provider, t("accounts.phone"));
    const message =
      provider === "device"
        ? t("review.modeMessagePhone", { email })
        : provider === "ics"
          ? t("review.modeMessageSubscribed", { email })
          : t("review.modeMessage", { provider: providerName, email });
    alertDialog.alert(t("review.modeTitle"), message, [
      cancel,
      { text: t("review.hideHere"), onPress: () => void sendMerge(keep, copy, "hide", false) },
      ...(isReadOnlyProvider(provider)
        ? []
        : [
            {
              text: t("review.deleteCopy", { provider: providerName }),
              style: "destructive" as const,
              onPress: () => void sendMerge(keep, copy, "delete", false),
            },
          ]),
    ]);
  };

  const mergePair = (duplicate: DuplicatePair) => {
    const [first, second] = orderedPair(duplicate);
    alertDialog.alert(t("review.keepTitle", { title: first.title }), t("review.keepMessage"), [
      cancel,
      { text: t("review.keepIn", { email: first.account.email }), onPress: () => askMode(first, second) },
      { text: t("review.keepIn", { email: second.account.email }), onPress: () => askMode(second, first) },
    ]);
  };

  const notDuplicate = (duplicate: DuplicatePair) => {
    const [first, second] = duplicate.events;
    dismissDuplicate([first.id, second.id])
      .unwrap()
      .then(() => toast.show({ label: t("review.dismissed"), variant: "success" }), showApiError);
  };

  const decline = (event: CalendarEvent) => {
    const send = (scope?: "this" | "series") =>
      respondToEvent({ id: event.id, response: "declined", ...(scope ? { scope } : {}) })
        .unwrap()
        .then(
          () => toast.show({ label: t("review.declined", { title: event.title }), variant: "success" }),
          showApiError,
        );
    const title = t("events.rsvp.declineTitle", { title: event.title });
    // An occurrence of a series says which it declines, as on the event page.
    if (event.recurring)
      askScope(t, {
        title,
        message: `${t("events.rsvp.declineMessage")}\n${t("events.rsvp.scopeMessage")}`,
        style: "destructive",
        onChoose: (scope) => void send(scope),
      });
    else
      alertDialog.alert(title, t("events.rsvp.declineMessage"), [
        cancel,
        { text: t("events.rsvp.decline"), style: "destructive", onPress: () => void send() },
      ]);
  };

  return {
    mergePair,
    notDuplicate,
    decline,
    isBusy: merging.isLoading || dismissing.isLoading || responding.isLoading,
  };
}
