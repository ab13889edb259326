import { useTranslation } from "react-i18next";
import { allDayDate } from "@/calendar";
import { formatDate, formatTime } from "@/core/format";
import { LoadFailedCard, SkeletonGroup, SkeletonText, ToggleChip } from "@/core/ui";
import { useInvitationSuggestionsQuery } from "./api";
import { groupSlotsByDay, invitationLimits, toggleInvitationOption } from "./options";

export interface SuggestedTimesProps {
  linkId: number | null;
  window: { from: string; to: string };
  tz: string;
  options: readonly string[];
  onChange: (options: string[]) => void;
}

const chosen = (options: readonly string[], iso: string) =>
  options.some((o) => Date.parse(o) === Date.parse(iso));

/** The free times the service suggests for the link, by day, each a box to tick. */
export function SuggestedTimes({ linkId, window, tz, options, onChange }: SuggestedTimesProps) {
  const { t } = useTranslation();
  const suggestions = useInvitationSuggestionsQuery(
    { booking_link_id: linkId ?? 0, from: window.from, to: window.to, tz },
    { skip: linkId === null },
  );
  if (linkId !== null && suggestions.isError && !suggestions.isFetching)
    return <LoadFailedCard error={suggestions.error} onRetry={() => void suggestions.refetch()} />;
  if (linkId === null || suggestions.isFetching || !suggestions.data)
    return (
      <SkeletonGroup>
        <SkeletonText size="sm" width="w-1/4" />
        <SkeletonText size="lg" width="w-2/3" />
        <SkeletonText size="sm" width="w-1/4" />
        <SkeletonText size="lg" width="w-1/2" />
      </SkeletonGroup>
    );
  const days = groupSlotsByDay(suggestions.data.slots);
  if (days.length === 0) return <p className="text-sm text-muted">{t("invitations.form.noSuggestions")}</p>;
  const full = options.length >= invitationLimits.maxOptions;
  return (
    <div className="flex flex-col gap-3">
      {days.map((group, index) => {
        const heading = formatDate(allDayDate(group.day), {
          weekday: "short",
          day: "numeric",
          month: "short",
        });
        return (
          <div
            key={`${group.day}-${index}`}
            role="group"
            aria-label={heading}
            className="flex flex-col gap-1.5"
          >
            <h3 className="text-sm font-medium">{heading}</h3>
            <div className="flex flex-wrap gap-2">
              {group.slots.map((slot) => {
                const isSelected = chosen(options, slot.starts_at);
                return (
                  <ToggleChip
                    key={slot.starts_at}
                    label={formatTime(slot.starts_at)}
                    // Each day repeats the same hours: the name says which day.
                    accessibleName={t("invitations.form.suggestedTime", {
                      time: formatTime(slot.starts_at),
                      day: heading,
                    })}
                    isSelected={isSelected}
                    isDisabled={full && !isSelected}
                    onPress={() => onChange(toggleInvitationOption(options, slot.starts_at))}
                  />
                );
              })}
            </div>
          </div>
        );
      })}
    </div>
  );
}
