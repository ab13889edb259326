import { Button, Card, Chip, Tooltip } from "@heroui/react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { ConnectAccountButtons } from "@/accounts/ui";
import { eventWallClockRange, type CalendarEvent, type InsightsSummary } from "@/calendar";
import { useOpenEventLink } from "@/calendar/ui";
import {
  formatDate,
  formatDateInText,
  formatDuration,
  formatHours,
  formatNumber,
  formatTime,
} from "@/core/format";
import { routePaths, routeTo } from "@/core/shell";
import { zoneNow } from "@/core/time";
import { ReviewSummaryCard } from "@/review/ui";
import { nextEventDayLabel, nextEventStartsIn, weekBarPercent } from "./rules";

function InsightCard({ name, label, children }: { name: string; label: string; children: React.ReactNode }) {
  return (
    <Card data-home-card={name}>
      <Card.Content className="flex flex-col gap-2">
        <h2 className="text-sm font-medium text-muted">{label}</h2>
        {children}
      </Card.Content>
    </Card>
  );
}

/** The cards of the day at a glance, in the order the user reads them. */
export function HomeInsights({ insights }: { insights: InsightsSummary }) {
  const { t } = useTranslation();
  const { today, week, longest_free_block: free } = insights;
  return (
    <div className="flex flex-col gap-4">
      <InsightCard name="today" label={t("home.today.label")}>
        <p className="text-2xl font-semibold">
          {t("home.today.events", { count: today.events, value: formatNumber(today.events) })}
        </p>
        <p className="text-sm text-muted">
          {today.events === 0
            ? t("home.today.free")
            : t("home.today.busy", {
                first: today.first_starts_at ? formatTime(today.first_starts_at) : "—",
                hours: formatDuration(today.busy_minutes),
              })}
        </p>
      </InsightCard>
      {insights.next_event && <NextEventCard event={insights.next_event} />}
      <ReviewSummaryCard />
      {free && (
        <InsightCard name="free" label={t("home.free.label")}>
          <p className="text-lg font-semibold">{`${formatTime(free.starts_at)} – ${formatTime(free.ends_at)}`}</p>
          <p className="text-sm text-muted">{formatDuration(free.minutes)}</p>
        </InsightCard>
      )}
      <WeekCard week={week} />
      <Card data-home-card="connect">
        <Card.Content className="flex flex-col gap-3">
          <div className="flex flex-col gap-1">
            <h2 className="font-semibold">{t("home.connect.title")}</h2>
            <p className="text-sm text-muted">{t("home.connect.description")}</p>
          </div>
          <ConnectAccountButtons />
        </Card.Content>
      </Card>
    </div>
  );
}

const longDateOptions: Intl.DateTimeFormatOptions = { weekday: "long", day: "numeric", month: "long" };

function NextEventCard({ event }: { event: CalendarEvent }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const openLink = useOpenEventLink();
  const now = zoneNow();
  const { start, end } = eventWallClockRange(event);
  const startsIn = nextEventStartsIn(start, end, now);
  const dayLabel = nextEventDayLabel(start, now);
  // After "Tomorrow, " the date reads as inside a sentence: English names keep their capitals.
  const dayLine = dayLabel
    ? `${t(`home.next.${dayLabel}`)}, ${formatDateInText(start, longDateOptions)}`
    : formatDate(start, longDateOptions);
  const minutes = Math.round((end.getTime() - start.getTime()) / 60_000);
  const timeLine = event.all_day
    ? t("home.next.allDay")
    : `${formatTime(event.starts_at)} – ${formatTime(event.ends_at)} · ${formatDuration(minutes)}`;
  const open = () => void navigate(routeTo(routePaths.EventDetail, { id: event.id }), { state: { event } });

  return (
    <Card data-home-card="next">
      <Card.Content className="flex flex-col gap-3">
        <div className="flex items-center justify-between gap-2">
          <h2 className="text-sm font-medium text-muted">{t("home.next.label")}</h2>
          {startsIn === "now" ? (
            <Chip size="sm" color="success">
              {t("home.next.now")}
            </Chip>
          ) : (
            <Chip size="sm" color="accent">
              {t("home.next.in", { duration: formatDuration(startsIn.minutes) })}
            </Chip>
          )}
        </div>
        <Tooltip>
          <Button
            variant="ghost"
            fullWidth
            className="h-auto justify-start gap-3 p-2 text-start"
            onPress={open}
          >
            <span
              aria-hidden
              className="w-1 self-stretch rounded-full"
              style={{ backgroundColor: event.account.color }}
            />
            <span className="flex min-w-0 flex-col">
              <span className="truncate text-lg font-semibold">{event.title}</span>
              <span className="text-sm">{dayLine}</span>
              <span className="text-sm">{timeLine}</span>
              {event.location && <span className="truncate text-sm text-muted">{event.location}</span>}
              <span className="truncate text-xs text-muted">{event.account.email}</span>
            </span>
          </Button>
          <Tooltip.Content>{t("home.next.details")}</Tooltip.Content>
        </Tooltip>
        <div className="flex flex-wrap gap-2">
          {event.meeting_url && (
            <Button size="sm" onPress={() => openLink(event.meeting_url!)}>
              {t("home.next.join")}
            </Button>
          )}
          <Button size="sm" variant="secondary" onPress={open}>
            {t("home.next.details")}
          </Button>
        </div>
      </Card.Content>
    </Card>
  );
}

function WeekCard({ week }: { week: InsightsSummary["week"] }) {
  const { t } = useTranslation();
  const largest = Math.max(0, ...week.by_account.map((a) => a.busy_minutes));
  return (
    <Card data-home-card="week">
      <Card.Content className="flex flex-col gap-3">
        <div className="flex items-center justify-between gap-2">
          <h2 className="text-sm font-medium text-muted">{t("home.week.label")}</h2>
          <Chip size="sm">{formatHours(week.busy_minutes)}</Chip>
        </div>
        {week.by_account.length === 0 ? (
          <p className="text-sm text-muted">{t("home.week.empty")}</p>
        ) : (
          <ul className="flex flex-col gap-2">
            {week.by_account.map((a) => (
              <li key={a.account_id} className="flex flex-col gap-1" data-week-account={a.email}>
                <div className="flex items-center justify-between gap-2 text-sm">
                  <span className="truncate">{a.email}</span>
                  <span className="text-muted">{formatHours(a.busy_minutes)}</span>
                </div>
                <div className="h-2 rounded-full bg-default" aria-hidden>
                  <div
                    className="h-2 rounded-full"
                    style={{
                      width: `${weekBarPercent(a.busy_minutes, largest)}%`,
                      backgroundColor: a.color,
                    }}
                  />
                </div>
              </li>
            ))}
          </ul>
        )}
      </Card.Content>
    </Card>
  );
}
