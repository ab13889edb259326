// A widget window as a drop target: one event found opens the form in the main window, several are
// offered as choices, none shows a short notice.
import { useEffect, useRef, useState, type DragEvent } from "react";
import { toZoneTime } from "@/core/time/zone";
import type { EventDraft } from "@/import/draft";
import { draftsFromDataTransfer } from "./dropDrafts";

export const dropNoticeMs = 3500;

export interface WidgetDropTarget {
  isOver: boolean;
  notice: boolean;
  choices: EventDraft[];
  clearChoices: () => void;
  handlers: {
    onDragEnter: (event: DragEvent) => void;
    onDragOver: (event: DragEvent) => void;
    onDragLeave: (event: DragEvent) => void;
    onDrop: (event: DragEvent) => void;
  };
}

export function useWidgetDropTarget(openDraft: (draft: EventDraft) => void): WidgetDropTarget {
  const [isOver, setIsOver] = useState(false);
  const [notice, setNotice] = useState(false);
  const [choices, setChoices] = useState<EventDraft[]>([]);
  const latestOpen = useRef(openDraft);
  useEffect(() => {
    latestOpen.current = openDraft;
  });

  useEffect(() => {
    if (!notice) return;
    const timer = setTimeout(() => setNotice(false), dropNoticeMs);
    return () => clearTimeout(timer);
  }, [notice]);

  const over = (event: DragEvent) => {
    event.preventDefault();
    event.dataTransfer.dropEffect = "copy";
    setIsOver(true);
  };
  const handlers = {
    onDragEnter: over,
    onDragOver: over,
    onDragLeave: (event: DragEvent) => {
      const to = event.relatedTarget;
      if (to instanceof Node && event.currentTarget.contains(to)) return;
      setIsOver(false);
    },
    onDrop: (event: DragEvent) => {
      event.preventDefault();
      setIsOver(false);
      void draftsFromDataTransfer(event.dataTransfer, toZoneTime(Date.now())).then(
        (drafts) => {
          if (drafts.length === 1) latestOpen.current(drafts[0]!);
          else if (drafts.length > 1) setChoices(drafts);
          else setNotice(true);
        },
        () => setNotice(true),
      );
    },
  };
  return { isOver, notice, choices, clearChoices: () => setChoices([]), handlers };
}
