// The widget panel's drop area and its overlays: the drop hint, the choice among several events and the
// notice when nothing was found.
import { Button } from "@heroui/react";
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import type { EventDraft } from "@/import/draft";
import { describeDraftTime } from "@/import/host/describeDraftTime";
import { openDraftInMain } from "./openDraftInMain";
import { useWidgetDropTarget } from "./useWidgetDropTarget";

const overlay = "bg-background/95 absolute inset-0 z-10 flex flex-col rounded-2xl p-3";

export function WidgetDropZone({
  children,
  openDraft = openDraftInMain,
}: {
  children: ReactNode;
  openDraft?: (draft: EventDraft) => void;
}) {
  const { t } = useTranslation();
  const { isOver, notice, choices, clearChoices, handlers } = useWidgetDropTarget(openDraft);
  return (
    <div data-drop-target className="relative flex min-h-0 flex-1 flex-col" {...handlers}>
      {children}
      {isOver && (
        <div className={`${overlay} border-accent items-center justify-center border-2 border-dashed`}>
          <p className="text-sm font-medium">{t("widgets.drop.hint")}</p>
        </div>
      )}
      {choices.length > 0 && (
        <div
          className={`${overlay} gap-1 overflow-y-auto`}
          role="dialog"
          aria-label={t("widgets.drop.choose")}
        >
          <p className="text-sm font-medium">{t("widgets.drop.choose")}</p>
          {choices.map((draft, index) => (
            <Button
              key={index}
              size="sm"
              variant="ghost"
              className="h-auto flex-col items-start gap-0 py-1 text-left"
              onPress={() => {
                clearChoices();
                openDraft(draft);
              }}
            >
              <span className="text-sm">{draft.title || t("integrations.noTitle")}</span>
              <span className="text-muted text-xs">{describeDraftTime(draft)}</span>
            </Button>
          ))}
          <Button size="sm" variant="tertiary" onPress={clearChoices}>
            {t("settings.cancel")}
          </Button>
        </div>
      )}
      {notice && (
        <div className={`${overlay} items-center justify-center text-center`} role="status">
          <p className="text-sm">{t("widgets.drop.nothing")}</p>
        </div>
      )}
    </div>
  );
}
