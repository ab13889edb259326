// When the event form may save, and the bodies it sends.

import { buildEventPayload, updatePayloadOf, type EventFormValues } from "@/calendar/model/payload";
import { lastGuestToken, parseGuestEmails } from "@/calendar/model/guests";
import type { CreateEventBody, UpdateEventArg, GuestNotice } from "@/calendar/api/types";
import type { EventScope, Recurrence } from "@/calendar/model/records";

/** The guests field as the form reads it. */
export interface GuestField {
  emails: string[];
  /** Every invalid token, the one being typed included: any of them blocks saving. */
  invalid: string[];
  /** The invalid tokens shown under the field: all but the one being typed. */
  reported: string[];
}

export function readGuestField(text: string): GuestField {
  const { emails, invalid } = parseGuestEmails(text);
  const typed = lastGuestToken(text);
  const reported = parseGuestEmails(text.slice(0, text.length - typed.length)).invalid;
  return { emails, invalid, reported };
}

/** The longest title the service takes. */
export const eventTitleMaxLength = 255;

export interface SaveConditions {
  /** On edit: the event's account is among the loaded accounts. */
  hasAccount: boolean;
  /** Always on create; on edit the details have loaded and allow it. */
  mayEdit: boolean;
  title: string;
  invalidGuests: readonly string[];
  allDay: boolean;
  start: Date;
  end: Date;
}

export function canSaveEvent(c: SaveConditions): boolean {
  return (
    c.hasAccount &&
    c.mayEdit &&
    c.title.trim() !== "" &&
    c.invalidGuests.length === 0 &&
    (c.allDay || c.end > c.start)
  );
}

/** The meeting switch is offered for timed events of accounts other than iCloud. */
export function meetingSwitchShown(allDay: boolean, provider: string | undefined): boolean {
  return !allDay && provider !== "icloud";
}

/** The form's values with what a hidden meeting switch holds left out: it then asks for no meeting. */
export function formPayloadValues(values: EventFormValues, provider: string | undefined): EventFormValues {
  return { ...values, withMeeting: meetingSwitchShown(values.allDay, provider) && values.withMeeting };
}

/** The JSON text a reminder list is compared by, to tell whether the user changed it. */
export function remindersText(list: readonly number[] | null | undefined): string {
  return JSON.stringify(list ?? null);
}

export function createEventBody(
  values: EventFormValues,
  provider: string | undefined,
  reminders: number[] | null,
  recurrence: Recurrence | null,
): CreateEventBody {
  return {
    ...buildEventPayload(formPayloadValues(values, provider)),
    reminder_minutes: reminders,
    recurrence,
  };
}

export interface UpdateInput {
  id: number;
  values: EventFormValues;
  provider: string | undefined;
  reminders: number[] | null;
  /** `remindersText` of the list the event was loaded with. */
  initialReminders: string;
  notice: GuestNotice;
  /** Only for recurring events. */
  scope?: EventScope;
}

export function updateEventArg(input: UpdateInput): UpdateEventArg {
  const payload = updatePayloadOf(buildEventPayload(formPayloadValues(input.values, input.provider)));
  return {
    id: input.id,
    ...payload,
    ...(remindersText(input.reminders) !== input.initialReminders
      ? { reminder_minutes: input.reminders }
      : {}),
    ...input.notice,
    ...(input.scope ? { scope: input.scope } : {}),
  };
}

/**
 * The guests text once the event's guests have loaded: each of them followed by ", ", then whatever the
 * user typed meanwhile, so neither the loaded guests nor the typed ones are lost.
 */
export function guestTextWithAttendees(attendees: readonly string[], typed: string): string {
  const already = new Set(parseGuestEmails(typed).emails);
  const loaded = attendees.filter((email) => !already.has(email.toLowerCase()));
  return `${loaded.map((email) => `${email}, `).join("")}${typed.trimStart()}`;
}
