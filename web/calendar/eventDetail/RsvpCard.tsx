import { Button, Card, Label, Spinner, TextArea, TextField } from "@heroui/react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { useApiErrorToaster } from "@/core/api";
import { useRespondToEventMutation } from "@/calendar/api";
import { alertDialog } from "@/core/shell/alertDialog";
import { useToast } from "@/core/toast";
import type { CalendarEvent, EventScope, GuestResponse } from "@/calendar/model/records";
import { askScope } from "@/calendar/scope/askScope";
import {
  currentRsvpAnswer,
  normalizeRsvpComment,
  rsvpAnswers,
  rsvpCommentLimit,
  type RsvpAnswer,
} from "./rules";

export interface RsvpCardProps {
  event: CalendarEvent;
  myResponse: GuestResponse | null;
  /** Runs after a decline went through: the event leaves the calendar. */
  onDeclined: () => void;
}

/** A guest's answer to an invitation, with an optional message to the organiser. */
export function RsvpCard({ event, myResponse, onDeclined }: RsvpCardProps) {
  const { t } = useTranslation();
  const toast = useToast();
  const showApiError = useApiErrorToaster();
  const [respond, { isLoading, originalArgs }] = useRespondToEventMutation();
  const [comment, setComment] = useState("");
  const current = currentRsvpAnswer(myResponse);

  const send = async (response: RsvpAnswer, scope?: EventScope) => {
    const text = normalizeRsvpComment(comment);
    try {
      await respond({
        id: event.id,
        response,
        ...(text !== undefined ? { comment: text } : {}),
        ...(scope ? { scope } : {}),
      }).unwrap();
      toast.show({
        label: t("events.rsvp.answered", { answer: t(`events.rsvp.${response}`) }),
        variant: "success",
      });
      setComment("");
      if (response === "declined") onDeclined();
    } catch (error) {
      showApiError(error);
    }
  };

  const press = (response: RsvpAnswer) => {
    if (response === current && normalizeRsvpComment(comment) === undefined) return;
    if (response === "declined") {
      const title = t("events.rsvp.declineTitle", { title: event.title });
      if (event.recurring) {
        askScope(t, {
          title,
          message: `${t("events.rsvp.declineMessage")}\n${t("events.rsvp.scopeMessage")}`,
          style: "destructive",
          onChoose: (scope) => void send("declined", scope),
        });
      } else {
        alertDialog.alert(title, t("events.rsvp.declineMessage"), [
          { text: t("settings.cancel"), style: "cancel" },
          { text: t("events.rsvp.decline"), style: "destructive", onPress: () => void send("declined") },
        ]);
      }
      return;
    }
    if (event.recurring) {
      askScope(t, {
        title: t("events.scopeTitle"),
        message: t("events.rsvp.scopeMessage"),
        onChoose: (scope) => void send(response, scope),
      });
      return;
    }
    void send(response);
  };

  return (
    <Card>
      <Card.Header>
        <Card.Title>{t("events.rsvp.title")}</Card.Title>
      </Card.Header>
      <Card.Content className="flex flex-col gap-3">
        <div className="flex gap-2">
          {rsvpAnswers.map((answer) => {
            const pressed = answer === current;
            return (
              <Button
                key={answer}
                variant={pressed ? "primary" : "secondary"}
                aria-pressed={pressed}
                isDisabled={isLoading}
                onPress={() => press(answer)}
              >
                {isLoading && originalArgs?.response === answer && <Spinner size="sm" color="current" />}
                {t(`events.rsvp.${answer}`)}
              </Button>
            );
          })}
        </div>
        <TextField value={comment} onChange={(text) => setComment(text.slice(0, rsvpCommentLimit))}>
          <Label>{t("events.rsvp.comment")}</Label>
          <TextArea placeholder={t("events.rsvp.commentPlaceholder")} maxLength={rsvpCommentLimit} rows={2} />
        </TextField>
      </Card.Content>
    </Card>
  );
}
