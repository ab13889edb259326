import { Dropdown, Label } from "@heroui/react";
import type { Key } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { providerDisplayName } from "@/core/format";
import { routePaths, routeTo } from "@/core/shell";
import { useOpenEventLink } from "@/calendar/links/openEventLink";
import { isChangeableEvent } from "@/calendar/model/providers";
import type { CalendarEvent, EventFormState } from "@/calendar/model/records";
import { useConfirmEventDelete } from "./useConfirmEventDelete";

export interface ContextMenuTarget {
  event: CalendarEvent;
  /** The pointer's client coordinates. */
  x: number;
  y: number;
}

export interface EventContextMenuProps {
  target: ContextMenuTarget | null;
  onClose: () => void;
}

type MenuAction = "details" | "join" | "openIn" | "edit" | "delete";

/** The right-click menu of an event, opened at the pointer. */
export function EventContextMenu({ target, onClose }: EventContextMenuProps) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const openLink = useOpenEventLink();
  const { confirmDelete } = useConfirmEventDelete();
  if (!target) return null;
  const { event } = target;
  const writable = isChangeableEvent(event);

  const run = (key: Key) => {
    onClose();
    switch (key as MenuAction) {
      case "details":
        void navigate(routeTo(routePaths.EventDetail, { id: event.id }), { state: { event } });
        break;
      case "join":
        if (event.meeting_url) openLink(event.meeting_url);
        break;
      case "openIn":
        if (event.web_url) openLink(event.web_url);
        break;
      case "edit":
        void navigate(routePaths.EventForm, { state: { event } satisfies EventFormState });
        break;
      case "delete":
        confirmDelete(event);
        break;
    }
  };

  return (
    <Dropdown isOpen onOpenChange={(open) => !open && onClose()}>
      {/* An invisible one-pixel anchor at the pointer: the menu opens beside it. */}
      <Dropdown.Trigger
        aria-hidden
        excludeFromTabOrder
        className="pointer-events-none fixed size-px opacity-0"
        style={{ left: target.x, top: target.y }}
      />
      <Dropdown.Popover placement="bottom start" className="min-w-48" aria-label={event.title}>
        <Dropdown.Menu aria-label={event.title} onAction={run}>
          <Dropdown.Item id="details" textValue={t("calendars.menu.details")}>
            <Label>{t("calendars.menu.details")}</Label>
          </Dropdown.Item>
          {event.meeting_url ? (
            <Dropdown.Item id="join" textValue={t("calendars.join")}>
              <Label>{t("calendars.join")}</Label>
            </Dropdown.Item>
          ) : null}
          {event.web_url ? (
            <Dropdown.Item id="openIn" textValue={openInLabel(t, event)}>
              <Label>{openInLabel(t, event)}</Label>
            </Dropdown.Item>
          ) : null}
          {writable ? (
            <Dropdown.Item id="edit" textValue={t("events.edit")}>
              <Label>{t("events.edit")}</Label>
            </Dropdown.Item>
          ) : null}
          {writable ? (
            <Dropdown.Item id="delete" variant="danger" textValue={t("events.delete")}>
              {/* The kit's danger red is too light for text on the menu's white; the dark theme's own
                  red reads on its grey. */}
              <Label className="text-[color-mix(in_oklab,var(--danger),black_25%)] dark:text-danger">
                {t("events.delete")}
              </Label>
            </Dropdown.Item>
          ) : null}
        </Dropdown.Menu>
      </Dropdown.Popover>
    </Dropdown>
  );
}

function openInLabel(t: (key: string, values?: Record<string, string>) => string, event: CalendarEvent) {
  return t("events.openIn", { provider: providerDisplayName(event.account.provider, t("accounts.phone")) });
}
