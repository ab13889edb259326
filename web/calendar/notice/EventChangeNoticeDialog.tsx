import { Button, Modal, Spinner } from "@heroui/react";
import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import type { EventDetailsRecord } from "@/calendar/model/records";
import { registerEventChangeNoticeHandler, type NoticeRequest } from "./eventChangeNotice";
import { GuestNoticeEditor } from "./GuestNoticeEditor";
import { buildGuestNotice, hasGuestsToNotify } from "./rules";

/**
 * The event-details query as the API client's generated hook offers it. Its `data` is the last answer of
 * any id; `currentData` belongs to the id asked for now, and is all the dialog reads.
 */
export type EventDetailsHook = (
  id: number,
  options: { skip: boolean },
) => {
  data?: EventDetailsRecord | undefined;
  currentData?: EventDetailsRecord | undefined;
  isFetching: boolean;
};

export interface EventChangeNoticeDialogProps {
  /** The details query of the API client (`useEventDetailsQuery`). */
  useEventDetails: EventDetailsHook;
}

interface OpenRequest {
  request: NoticeRequest;
  /** Tells requests apart, so that one replacing another starts with a fresh switch and message. */
  serial: number;
}

/** The one confirmation before a move or a delete, mounted once in the main window. */
export function EventChangeNoticeDialog({ useEventDetails }: EventChangeNoticeDialogProps) {
  const { t } = useTranslation();
  const [open, setOpen] = useState<OpenRequest | null>(null);
  const [notify, setNotify] = useState(true);
  const [message, setMessage] = useState("");

  useEffect(
    () =>
      registerEventChangeNoticeHandler((request) => {
        setOpen((previous) => ({ request, serial: (previous?.serial ?? 0) + 1 }));
        setNotify(true);
        setMessage("");
      }),
    [],
  );

  const request = open?.request ?? null;
  const event = request?.event;
  const skip = !event || event.account.provider === "device";
  const details = useEventDetails(event?.id ?? 0, { skip });
  // Another event's guests must never decide this one's notice, not while its own load, nor after it fails.
  const detailsData = skip ? undefined : details.currentData;
  const checking = !skip && details.isFetching && !detailsData;
  const hasGuests = hasGuestsToNotify(detailsData);

  const close = () => setOpen(null);
  const cancel = () => {
    close();
    request?.onCancel?.();
  };
  const confirm = (key: string) => {
    if (!request) return;
    close();
    request.onConfirm(key, buildGuestNotice(hasGuests, notify, message));
  };

  return (
    <Modal.Backdrop isOpen={request !== null} onOpenChange={(isOpen) => !isOpen && cancel()}>
      <Modal.Container>
        <Modal.Dialog>
          {request && event && (
            <>
              <Modal.Header>
                <Modal.Heading>{request.title}</Modal.Heading>
              </Modal.Header>
              <Modal.Body className="flex flex-col gap-4">
                {request.message && <p>{request.message}</p>}
                {checking && (
                  <p className="flex items-center gap-2 text-sm text-muted">
                    <Spinner size="sm" />
                    {t("events.notice.checkingGuests")}
                  </p>
                )}
                {hasGuests && (
                  <GuestNoticeEditor
                    key={open?.serial}
                    notify={notify}
                    message={message}
                    onNotifyChange={setNotify}
                    onMessageChange={setMessage}
                    provider={event.account.provider}
                  />
                )}
              </Modal.Body>
              <Modal.Footer>
                <Button variant="tertiary" onPress={cancel}>
                  {t("settings.cancel")}
                </Button>
                {request.actions.map((action) => (
                  <Button
                    key={action.key}
                    variant={action.destructive ? "danger" : "primary"}
                    isDisabled={checking}
                    onPress={() => confirm(action.key)}
                  >
                    {action.label}
                  </Button>
                ))}
              </Modal.Footer>
            </>
          )}
        </Modal.Dialog>
      </Modal.Container>
    </Modal.Backdrop>
  );
}
