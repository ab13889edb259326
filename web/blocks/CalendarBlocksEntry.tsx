import { useId } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { ChevronRightIcon } from "@/core/ui";
import { routePaths } from "@/core/shell";

/** The settings page's way into calendar blocking: its heading and one card that is a button. */
export function CalendarBlocksEntry() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const headingId = useId();
  return (
    <section aria-labelledby={headingId} className="flex flex-col gap-2">
      <h2 id={headingId} className="text-sm font-semibold text-muted uppercase">
        {t("calendarBlocks.title")}
      </h2>
      <button
        type="button"
        className="flex items-center gap-3 rounded-2xl bg-surface px-4 py-3 text-left shadow-surface hover:bg-default focus-visible:outline-2 focus-visible:outline-focus"
        onClick={() => void navigate(routePaths.CalendarBlocks)}
      >
        <span className="flex min-w-0 flex-1 flex-col">
          <span className="font-medium">{t("calendarBlocks.title")}</span>
          <span className="text-sm text-muted">{t("calendarBlocks.sectionHint")}</span>
        </span>
        <ChevronRightIcon />
      </button>
    </section>
  );
}
