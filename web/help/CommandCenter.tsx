import { useEffect, useState } from "react";
import { useLocation, useNavigate } from "react-router";
import { AvailabilityDialog } from "@/availability/ui";
import { useSyncAllAccounts } from "@/calendar/ui";
import { isDesktopHost, listenUntilDisposed } from "@/core/host";
import { dispatchAppCommand, routePaths, useAppCommand } from "@/core/shell";
import { themeChanged, useAppDispatch } from "@/core/store";
import { zoneNow } from "@/core/time";
import { commandRoutes, dialogOf, newEventState, quickOpenEvent, type OpenDialog } from "./commandRules";
import { CommandPalette } from "./palette/CommandPalette";
import { createShortcutKeyHandler } from "./shortcuts/keyHandler";
import { ShortcutsDialog } from "./shortcuts/ShortcutsDialog";

/**
 * The main window's listener of the command bus while someone is signed in: navigation, its three
 * dialogs (one open at a time), a new event, sync, the theme; plus the keyboard shortcuts and the host's
 * quick-open shortcut.
 */
export function CommandCenter() {
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const dispatch = useAppDispatch();
  const { syncAll } = useSyncAllAccounts();
  const [open, setOpen] = useState<OpenDialog>(null);

  useAppCommand((id) => {
    const route = commandRoutes[id];
    const dialog = dialogOf[id];
    if (route !== undefined) {
      setOpen(null);
      void navigate(route);
    } else if (dialog) setOpen(dialog);
    else if (id === "event.new") {
      // The calendars page opens its own form.
      if (pathname !== routePaths.Calendars)
        void navigate(routePaths.EventForm, { state: newEventState(zoneNow()) });
    } else if (id === "sync.now") syncAll();
    else if (id === "theme.toggle")
      dispatch(themeChanged(document.documentElement.classList.contains("dark") ? "light" : "dark"));
  });

  useEffect(() => {
    const onKey = createShortcutKeyHandler();
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, []);

  useEffect(() => {
    if (!isDesktopHost()) return;
    return listenUntilDisposed(quickOpenEvent, () => dispatchAppCommand("palette.open"));
  }, []);

  const close = () => setOpen(null);
  return (
    <>
      <CommandPalette isOpen={open === "palette"} onClose={close} onRun={dispatchAppCommand} />
      <ShortcutsDialog isOpen={open === "shortcuts"} onClose={close} />
      <AvailabilityDialog isOpen={open === "availability"} onClose={close} />
    </>
  );
}
