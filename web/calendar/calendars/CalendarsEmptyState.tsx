import { useTranslation } from "react-i18next";
import { CalendarAnimatedIcon } from "@/core/ui";

/** Shown instead of the grid while no account is connected. */
export function CalendarsEmptyState() {
  const { t } = useTranslation();
  return (
    <div className="flex flex-1 flex-col items-center justify-center gap-3 p-8 text-center">
      <span className="flex size-16 items-center justify-center rounded-full bg-default">
        <CalendarAnimatedIcon className="size-9" />
      </span>
      <h2 className="text-lg font-semibold">{t("calendars.emptyTitle")}</h2>
      <p className="max-w-sm text-sm text-foreground/75">{t("calendars.emptyDescription")}</p>
    </div>
  );
}
