import { Button } from "@heroui/react";
import { useTranslation } from "react-i18next";
import type { CalendarEvent } from "@/calendar";
import { searchResultLine } from "./rules";

export interface SearchResultRowProps {
  event: CalendarEvent;
  onPress: () => void;
}

/** One found event: its account's colour, its title and when and where it is. */
export function SearchResultRow({ event, onPress }: SearchResultRowProps) {
  const { t } = useTranslation();
  return (
    <Button
      variant="ghost"
      fullWidth
      className="h-auto justify-start gap-3 px-2 py-2 text-start"
      onPress={onPress}
    >
      <span
        aria-hidden
        className="w-1 self-stretch rounded-full"
        style={{ backgroundColor: event.account.color }}
      />
      <span className="flex min-w-0 flex-col">
        <span className="truncate text-sm font-medium">{event.title}</span>
        <span className="truncate text-xs text-muted">{searchResultLine(event, t)}</span>
      </span>
    </Button>
  );
}
