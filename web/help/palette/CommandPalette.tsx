import { skipToken } from "@reduxjs/toolkit/query";
import { Modal, Spinner } from "@heroui/react";
import { useEffect, useMemo, useState, type KeyboardEvent } from "react";
import { useTranslation } from "react-i18next";
import { useLocation, useNavigate } from "react-router";
import { routePaths, routeTo, type AppCommand } from "@/core/shell";
import { useSearchEventsQuery } from "@/search";
import { offeredCommands } from "./paletteCommands";
import {
  PaletteOptionRow,
  paletteListId,
  paletteOptionElementId,
  type PaletteOption,
} from "./PaletteOptionRow";
import { rankPaletteCommands } from "./ranking";
import { pushRecentCommand, readRecentCommands, saveRecentCommands } from "./recentCommands";

/** Quiet time after the last keystroke before the service is asked. */
export const paletteDebounceMs = 200;
/** Shorter texts search no events. */
export const paletteSearchMinLength = 2;

export interface CommandPaletteProps {
  isOpen: boolean;
  onClose: () => void;
  onRun: (id: AppCommand) => void;
}

export function CommandPalette({ isOpen, onClose, onRun }: CommandPaletteProps) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const [text, setText] = useState("");
  const [query, setQuery] = useState("");
  const [selected, setSelected] = useState(0);
  const [recent, setRecent] = useState(readRecentCommands);
  const [wasOpen, setWasOpen] = useState(isOpen);
  if (wasOpen !== isOpen) {
    setWasOpen(isOpen);
    if (isOpen) {
      setText("");
      setQuery("");
      setSelected(0);
    }
  }

  useEffect(() => {
    if (!isOpen) return;
    const timer = setTimeout(() => setQuery(text.trim()), paletteDebounceMs);
    return () => clearTimeout(timer);
  }, [text, isOpen]);

  const trimmed = text.trim();
  const searching =
    isOpen && query.length >= paletteSearchMinLength && trimmed.length >= paletteSearchMinLength;
  const found = useSearchEventsQuery(searching ? query : skipToken);

  const onCalendars = pathname === routePaths.Calendars;
  const commandOptions = useMemo(
    () =>
      rankPaletteCommands(
        offeredCommands(onCalendars).map((item): PaletteOption & { kind: "command" } => ({
          kind: "command",
          id: item.id,
          item,
          label: t(item.label),
        })),
        text,
        recent,
      ),
    [onCalendars, t, text, recent],
  );
  const eventOptions: PaletteOption[] =
    searching && !found.isError
      ? (found.currentData ?? []).map((event) => ({ kind: "event", id: `event-${event.id}`, event }))
      : [];
  const options: PaletteOption[] = [...commandOptions, ...eventOptions];
  const index = Math.max(0, Math.min(selected, options.length - 1));
  const active = options[index];

  useEffect(() => {
    if (!active) return;
    document.getElementById(paletteOptionElementId(active))?.scrollIntoView?.({ block: "nearest" });
  }, [active]);

  const run = (option: PaletteOption) => {
    onClose();
    if (option.kind === "event") {
      void navigate(routeTo(routePaths.EventDetail, { id: option.event.id }), {
        state: { event: option.event },
      });
      return;
    }
    const next = pushRecentCommand(recent, option.id);
    setRecent(next);
    saveRecentCommands(next);
    onRun(option.item.command);
  };

  const onKeyDown = (e: KeyboardEvent<HTMLInputElement>) => {
    const last = options.length - 1;
    let next: number | null = null;
    if (e.key === "ArrowDown") next = index >= last ? 0 : index + 1;
    else if (e.key === "ArrowUp") next = index <= 0 ? last : index - 1;
    else if (e.key === "Home" && e.ctrlKey) next = 0;
    else if (e.key === "End" && e.ctrlKey) next = last;
    else if (e.key === "Enter") {
      e.preventDefault();
      if (active) run(active);
      return;
    }
    if (next === null || options.length === 0) return;
    e.preventDefault();
    setSelected(next);
  };

  const firstEvent = commandOptions.length;
  const row = (option: PaletteOption, at: number) => (
    <PaletteOptionRow
      key={option.id}
      option={option}
      selected={at === index}
      onRun={() => run(option)}
      onHover={() => setSelected(at)}
    />
  );

  return (
    <Modal.Backdrop isOpen={isOpen} onOpenChange={(open) => !open && onClose()}>
      <Modal.Container size="lg" placement="top">
        <Modal.Dialog aria-label={t("palette.title")} data-command-palette>
          <div className="flex items-center gap-2 border-b border-separator px-1 pb-2">
            <input
              autoFocus
              role="combobox"
              aria-label={t("palette.title")}
              aria-expanded
              aria-controls={paletteListId}
              aria-autocomplete="list"
              aria-activedescendant={active ? paletteOptionElementId(active) : undefined}
              spellCheck={false}
              autoComplete="off"
              placeholder={t("palette.placeholder")}
              value={text}
              onChange={(e) => {
                setText(e.target.value);
                setSelected(0);
              }}
              onKeyDown={onKeyDown}
              className="min-w-0 flex-1 bg-transparent px-2 py-1 text-base outline-none"
            />
            {searching && found.isFetching && <Spinner size="sm" aria-label={t("common.loading")} />}
          </div>
          {options.length === 0 && (
            <p className="px-3 py-4 text-center text-sm text-muted">
              {t("palette.empty", { query: trimmed })}
            </p>
          )}
          <div
            id={paletteListId}
            role="listbox"
            aria-label={t("palette.title")}
            className="max-h-96 overflow-y-auto pt-2"
          >
            {commandOptions.map(row)}
            {eventOptions.length > 0 && (
              <div role="group" aria-labelledby="palette-events-header">
                <div id="palette-events-header" className="px-3 pb-1 pt-3 text-xs font-semibold text-muted">
                  {t("palette.events")}
                </div>
                {eventOptions.map((option, i) => row(option, firstEvent + i))}
              </div>
            )}
          </div>
        </Modal.Dialog>
      </Modal.Container>
    </Modal.Backdrop>
  );
}
