import { Switch } from "@heroui/react";
import { useTranslation } from "react-i18next";
import { useApiErrorToaster } from "@/core/api";
import {
  useAccountCalendarsQuery,
  useChooseCalendarsMutation,
  type AccountCalendar,
  type CalendarAccount,
} from "@/accounts/api";
import { LoadFailedCard, SkeletonGroup, SkeletonText } from "@/core/ui";
import { calendarColor } from "./model/palette";
import { requestErrorText } from "./RequestErrorLine";

/** One switch per calendar of an account; the cached list follows a switch at once. */
export function AccountCalendarsList({ account }: { account: CalendarAccount }) {
  const { t } = useTranslation();
  const calendars = useAccountCalendarsQuery(account.id);
  const [chooseCalendars] = useChooseCalendarsMutation();
  const showError = useApiErrorToaster();

  if (calendars.isLoading) {
    return (
      <SkeletonGroup className="flex flex-col gap-2">
        <SkeletonText size="sm" width="w-2/3" />
        <SkeletonText size="sm" width="w-1/2" />
      </SkeletonGroup>
    );
  }
  if (calendars.isError || !calendars.data)
    return (
      <LoadFailedCard
        onRetry={() => void calendars.refetch()}
        reason={requestErrorText(calendars.error, t)}
      />
    );

  // The cache is patched at once and put back should the service refuse.
  const choose = (calendar: AccountCalendar, visible: boolean) => {
    chooseCalendars({ id: account.id, calendars: [{ id: calendar.id, visible }] })
      .unwrap()
      .catch(showError);
  };

  return (
    <div className="flex flex-col gap-2">
      <p className="text-sm text-muted">{t("accounts.calendarsHint")}</p>
      {calendars.data.map((calendar) => (
        <Switch
          key={calendar.id}
          className="w-full"
          isSelected={calendar.visible}
          isDisabled={calendar.primary}
          onChange={(visible) => choose(calendar, visible)}
        >
          <Switch.Content className="flex w-full min-w-0 items-center gap-2">
            <span
              aria-hidden="true"
              className="size-3 shrink-0 rounded-full"
              style={{ backgroundColor: calendarColor(calendar, account) }}
            />
            <span className="flex min-w-0 flex-1 flex-col">
              <span className="truncate">{calendar.name}</span>
              {calendar.primary && (
                <span className="text-xs text-muted">{t("accounts.primaryCalendar")}</span>
              )}
            </span>
            <Switch.Control>
              <Switch.Thumb />
            </Switch.Control>
          </Switch.Content>
        </Switch>
      ))}
    </div>
  );
}
