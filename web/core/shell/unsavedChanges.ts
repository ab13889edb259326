// Whether a mounted form holds something the user typed, so that whatever would replace the form (a
// draft arriving from outside) can ask first.
import type { TFunction } from "i18next";
import { useEffect } from "react";
import { alertDialog } from "./alertDialog";

const marks = new Set<symbol>();

/** Marks the page as holding unsaved input while `dirty` is true and the caller is mounted. */
export function useUnsavedChangesMark(dirty: boolean): void {
  useEffect(() => {
    if (!dirty) return;
    const mark = Symbol("unsaved");
    marks.add(mark);
    return () => void marks.delete(mark);
  }, [dirty]);
}

export function hasUnsavedChanges(): boolean {
  return marks.size > 0;
}

/**
 * Runs `replace` at once when nothing typed is at stake; otherwise asks, and runs `replace` or `keep` by
 * the answer (closing the question keeps what was typed).
 */
export function replaceUnsavedForm(t: TFunction, replace: () => void, keep: () => void = () => {}): void {
  if (!hasUnsavedChanges()) {
    replace();
    return;
  }
  alertDialog.alert(t("common.unsavedChanges.title"), t("common.unsavedChanges.message"), [
    { text: t("common.unsavedChanges.keep"), style: "cancel", onPress: keep },
    { text: t("common.unsavedChanges.replace"), style: "destructive", onPress: replace },
  ]);
}
