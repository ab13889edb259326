// The help area's pages and components: the help centre, the command centre with its palette and the
// shortcuts dialog.
export { CommandCenter } from "./CommandCenter";
export { HelpCenterPage } from "./center/HelpCenterPage";
export { CommandPalette, type CommandPaletteProps } from "./palette/CommandPalette";
export { ShortcutList } from "./shortcuts/ShortcutList";
export { ShortcutsDialog, type ShortcutsDialogProps } from "./shortcuts/ShortcutsDialog";
