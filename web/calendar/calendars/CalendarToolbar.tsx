import { Button, ListBox, Select, Spinner } from "@heroui/react";
import { memo, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { ChevronLeftIcon, ChevronRightIcon, PlusIcon, RefreshIcon, SearchIcon, UsersIcon } from "@/core/ui";
import { routePaths } from "@/core/shell";
import type { CalendarView } from "@/core/store/preferencesSlice";
import { calendarModes } from "@/calendar/grid/gridEvents";
import { CopyAvailabilityButton } from "./CopyAvailabilityButton";
import { useStableHandlers } from "./useStableHandlers";

export interface CalendarToolbarProps {
  title: string;
  view: CalendarView;
  isLoading: boolean;
  isSyncing: boolean;
  /** No account is connected: nothing to create, sync or share. */
  isEmpty: boolean;
  onToday: () => void;
  onPrevious: () => void;
  onNext: () => void;
  onViewChange: (view: CalendarView) => void;
  onNewEvent: () => void;
  onSync: () => void;
}

function IconButton(props: {
  label: string;
  onPress: () => void;
  isDisabled?: boolean;
  children: ReactNode;
}) {
  return (
    <Button
      variant="ghost"
      size="sm"
      isIconOnly
      aria-label={props.label}
      isDisabled={props.isDisabled ?? false}
      onPress={props.onPress}
    >
      {props.children}
    </Button>
  );
}

/**
 * The toolbar renders again on every change of the page (the period's title, the spinner, each store
 * update of a view switch), so its controls are memoized and handed handlers of fixed identity: only the
 * ones whose data changed render again.
 */
export function CalendarToolbar(props: CalendarToolbarProps) {
  const { t } = useTranslation();
  const { title, view, isEmpty } = props;
  const handlers = useStableHandlers({
    onToday: props.onToday,
    onPrevious: props.onPrevious,
    onNext: props.onNext,
    onViewChange: props.onViewChange,
    onNewEvent: props.onNewEvent,
    onSync: props.onSync,
  });
  return (
    <header className="flex flex-wrap items-center gap-2 border-b border-border px-4 py-3">
      <PeriodNavigation
        onToday={handlers.onToday}
        onPrevious={handlers.onPrevious}
        onNext={handlers.onNext}
      />
      <p className="min-w-0 truncate text-base font-medium" aria-live="polite" data-testid="period-title">
        {title.charAt(0).toUpperCase() + title.slice(1)}
      </p>
      {props.isLoading && <Spinner size="sm" aria-label={t("common.loading")} />}
      <div className="ml-auto flex items-center gap-1">
        <ViewSelect view={view} onViewChange={handlers.onViewChange} />
        <ToolbarActions
          isEmpty={isEmpty}
          isSyncing={props.isSyncing}
          onNewEvent={handlers.onNewEvent}
          onSync={handlers.onSync}
        />
      </div>
    </header>
  );
}

const PeriodNavigation = memo(function PeriodNavigation(
  props: Pick<CalendarToolbarProps, "onToday" | "onPrevious" | "onNext">,
) {
  const { t } = useTranslation();
  return (
    <>
      <h1 className="mr-2 text-xl font-semibold">{t("calendars.title")}</h1>
      <Button variant="secondary" size="sm" onPress={props.onToday}>
        {t("calendars.today")}
      </Button>
      <div className="flex items-center">
        <IconButton label={t("calendars.previous")} onPress={props.onPrevious}>
          <ChevronLeftIcon />
        </IconButton>
        <IconButton label={t("calendars.next")} onPress={props.onNext}>
          <ChevronRightIcon />
        </IconButton>
      </div>
    </>
  );
});

const ViewSelect = memo(function ViewSelect(props: Pick<CalendarToolbarProps, "view" | "onViewChange">) {
  const { t } = useTranslation();
  return (
    <Select
      aria-label={t("calendars.title")}
      className="w-32"
      selectedKey={props.view}
      onSelectionChange={(key) => key !== null && props.onViewChange(key as CalendarView)}
    >
      <Select.Trigger>
        <Select.Value />
        <Select.Indicator />
      </Select.Trigger>
      <Select.Popover>
        <ListBox>
          {calendarModes.map((mode) => (
            <ListBox.Item key={mode} id={mode} textValue={t(`calendars.modes.${mode}`)}>
              {t(`calendars.modes.${mode}`)}
            </ListBox.Item>
          ))}
        </ListBox>
      </Select.Popover>
    </Select>
  );
});

const ToolbarActions = memo(function ToolbarActions(
  props: Pick<CalendarToolbarProps, "isEmpty" | "isSyncing" | "onNewEvent" | "onSync">,
) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { isEmpty } = props;
  return (
    <>
      <IconButton label={t("events.newTitle")} isDisabled={isEmpty} onPress={props.onNewEvent}>
        <PlusIcon />
      </IconButton>
      <IconButton label={t("calendars.sync")} isDisabled={isEmpty || props.isSyncing} onPress={props.onSync}>
        {props.isSyncing ? <Spinner size="sm" /> : <RefreshIcon />}
      </IconButton>
      <CopyAvailabilityButton isDisabled={isEmpty} />
      <IconButton label={t("search.title")} onPress={() => void navigate(routePaths.Search)}>
        <SearchIcon />
      </IconButton>
      <IconButton label={t("accounts.title")} onPress={() => void navigate(routePaths.Accounts)}>
        <UsersIcon />
      </IconButton>
    </>
  );
});
