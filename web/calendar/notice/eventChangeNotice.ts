// The app-wide question before a move or a delete. Pages ask; the one mounted dialog answers.

import type { CalendarEvent } from "@/calendar/model/records";
import type { GuestNotice } from "@/calendar/api/types";

export interface NoticeAction {
  key: string;
  label: string;
  destructive?: boolean;
}

export interface NoticeRequest {
  title: string;
  message?: string;
  event: CalendarEvent;
  actions: NoticeAction[];
  onConfirm: (key: string, notice: GuestNotice) => void;
  onCancel?: () => void;
}

type AskHandler = (request: NoticeRequest) => void;

let handler: AskHandler | null = null;

export const eventChangeNotice = {
  /** Shows the dialog; dropped when no dialog is mounted (windows other than the main one). */
  ask(request: NoticeRequest): void {
    handler?.(request);
  },
};

/** Used by the dialog: registers it and returns the function that unregisters it. */
export function registerEventChangeNoticeHandler(next: AskHandler): () => void {
  handler = next;
  return () => {
    if (handler === next) handler = null;
  };
}
