// When the main window comes back into focus, a copied text with a date or a meeting address is offered
// as a new event.
import { useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { invoke, isDesktopHost } from "@/core/host";
import { useAppSelector } from "@/core/store/hooks";
import { selectDesktopAlerts } from "@/core/store/preferencesSlice";
import { zoneNow } from "@/core/time/zone";
import { useToast } from "@/core/toast";
import type { EventDraft } from "@/import/draft";
import { describeDraftTime } from "@/import/host/describeDraftTime";
import { clipboardDraft, createRepeatFilter } from "./clipboardDraft";

export const clipboardReadCommand = "plugin:clipboard-manager|read_text";

export function useClipboardSuggestions(openDraft: (draft: EventDraft) => void): void {
  const { t } = useTranslation();
  const toast = useToast();
  const enabled = useAppSelector(selectDesktopAlerts).clipboardSuggestions;
  const [isNew] = useState(() => createRepeatFilter());
  const suggest = async () => {
    const read = await invoke<unknown>(clipboardReadCommand);
    const text = read.kind === "ok" && typeof read.value === "string" ? read.value : "";
    const draft = clipboardDraft(text, zoneNow());
    if (!draft || !isNew(text)) return;
    const description = draft.title || describeDraftTime(draft);
    toast.show({
      label: t("integrations.clipboard.label"),
      ...(description ? { description } : {}),
      actionLabel: t("integrations.clipboard.action"),
      onActionPress: ({ hide }) => {
        hide();
        openDraft(draft);
      },
    });
  };
  const latest = useRef(suggest);
  useEffect(() => {
    latest.current = suggest;
  });

  useEffect(() => {
    if (!enabled || !isDesktopHost()) return;
    const onFocus = () => void latest.current();
    window.addEventListener("focus", onFocus);
    return () => window.removeEventListener("focus", onFocus);
  }, [enabled]);
}
