import { Button } from "@heroui/react";
import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { useContactsQuery } from "@/calendar/api";
import { lastGuestToken, parseGuestEmails } from "@/calendar/model/guests";

/** Pause after the last keystroke before contacts are searched. */
export const guestSuggestionDelayMs = 250;
export const guestSuggestionMinLength = 2;
export const guestSuggestionLimit = 5;

export interface GuestSuggestionsProps {
  text: string;
  onPick: (email: string) => void;
}

/** Contacts matching the address being typed, leaving out those already invited. */
export function GuestSuggestions({ text, onPick }: GuestSuggestionsProps) {
  const { t } = useTranslation();
  const token = lastGuestToken(text).trim().toLowerCase();
  const [searched, setSearched] = useState(token);
  useEffect(() => {
    const timer = setTimeout(() => setSearched(token), guestSuggestionDelayMs);
    return () => clearTimeout(timer);
  }, [token]);
  const long = (q: string) => q.length >= guestSuggestionMinLength;
  const { data } = useContactsQuery(searched, { skip: !long(searched) });
  if (!long(token) || !long(searched) || !data) return null;
  const invited = new Set(parseGuestEmails(text).emails);
  const shown = data.filter((c) => !invited.has(c.email.toLowerCase())).slice(0, guestSuggestionLimit);
  if (shown.length === 0) return null;
  return (
    <ul
      aria-label={t("events.guestSuggestions")}
      className="flex flex-col rounded-xl border border-separator p-1"
    >
      {shown.map((contact) => (
        <li key={contact.email}>
          <Button
            variant="ghost"
            className="h-auto w-full flex-col items-start gap-0 py-1.5 text-start"
            onPress={() => onPick(contact.email)}
          >
            {contact.name && <span className="text-sm font-medium">{contact.name}</span>}
            <span className="text-xs text-muted">{contact.email}</span>
          </Button>
        </li>
      ))}
    </ul>
  );
}
