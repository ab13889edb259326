import { Button, Card, Spinner } from "@heroui/react";
import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { useCalendarAccountsQuery } from "@/accounts";
import { useCreateEventMutation, useEventsQuery, writableAccounts } from "@/calendar";
import { useApiErrorToaster } from "@/core/api";
import { formatTime } from "@/core/format";
import { activeTimeZone, addDays, startOfDay, toApiTime, zoneNow } from "@/core/time";
import { useToast } from "@/core/toast";
import { breakMinutes, breakPollMs, findBackToBackRun, findBreakSlot } from "./rules";

// Runs the user dismissed or blocked, by their start, for as long as the window lives.
const dismissedRuns = new Set<number>();

/** Forgets the dismissed runs, as a reload of the window does. */
export function forgetDismissedRuns(): void {
  dismissedRuns.clear();
}

/** Today in the display zone; the same texts all day long, so the request stays the same. */
function todayRange(): { start: string; end: string } {
  const start = startOfDay(zoneNow());
  return { start: toApiTime(start), end: toApiTime(addDays(start, 1)) };
}

/** The current instant, moved on once a minute, so a run that ends while the page is open goes away. */
function useMinuteClock(): number {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    const timer = setInterval(() => setNow(Date.now()), 60_000);
    return () => clearInterval(timer);
  }, []);
  return now;
}

/** After three or more meetings back to back: an offer to block a short break right after them. */
export function BreakSuggestionCard() {
  const { t } = useTranslation();
  const toast = useToast();
  const showApiError = useApiErrorToaster();
  const events = useEventsQuery(todayRange(), { pollingInterval: breakPollMs });
  const accounts = useCalendarAccountsQuery();
  const [createEvent, creating] = useCreateEventMutation();
  const [, setDismissedCount] = useState(dismissedRuns.size);
  const now = useMinuteClock();

  if (events.isError || accounts.isError || !events.data || events.data.length === 0) return null;
  const run = findBackToBackRun(events.data, now);
  if (!run || dismissedRuns.has(run.start)) return null;
  const slot = findBreakSlot(run, events.data);
  const writable = writableAccounts(accounts.data ?? []);
  const lastAccount = run.events[run.events.length - 1]!.account.id;
  const account = writable.find((a) => a.id === lastAccount) ?? writable[0];
  const offer = slot !== null && account !== undefined;

  const dismiss = () => {
    dismissedRuns.add(run.start);
    setDismissedCount(dismissedRuns.size);
  };
  const block = async () => {
    if (!slot || !account) return;
    try {
      await createEvent({
        all_day: false,
        attendees: [],
        calendar_account_id: account.id,
        starts_at: new Date(slot.start).toISOString(),
        ends_at: new Date(slot.end).toISOString(),
        location: null,
        timezone: activeTimeZone(),
        title: t("home.breaks.eventTitle"),
        travel_minutes: null,
        with_meeting: false,
      }).unwrap();
    } catch (error) {
      showApiError(error);
      return;
    }
    toast.show({
      label: t("home.breaks.blocked", { time: formatTime(new Date(slot.start).toISOString()) }),
      variant: "success",
    });
    dismiss();
  };

  const from = formatTime(new Date(run.start).toISOString());
  const to = formatTime(new Date(run.end).toISOString());
  return (
    <Card data-home-card="breaks">
      <Card.Content className="flex flex-col gap-3">
        <div className="flex flex-col gap-1">
          <h2 className="font-semibold">{t("home.breaks.title", { count: run.events.length, from, to })}</h2>
          <p className="text-sm text-muted">
            {offer
              ? t("home.breaks.offer", { from, to, minutes: breakMinutes })
              : t("home.breaks.noSlot", { from, to })}
          </p>
        </div>
        <div className="flex flex-wrap gap-2">
          {offer && (
            <Button size="sm" isDisabled={creating.isLoading} onPress={() => void block()}>
              {creating.isLoading && <Spinner size="sm" color="current" />}
              {t("home.breaks.block", { minutes: breakMinutes })}
            </Button>
          )}
          <Button size="sm" variant="ghost" isDisabled={creating.isLoading} onPress={dismiss}>
            {t("home.breaks.dismiss")}
          </Button>
        </div>
      </Card.Content>
    </Card>
  );
}
