// The help area's door: the keyboard shortcuts, the command palette and the command centre that answers
// the command bus in the main window.
export { CommandCenter, commandRoutes, quickOpenEvent } from "./CommandCenter";
export { CommandPalette, type CommandPaletteProps } from "./palette/CommandPalette";
export { paletteCommands, type PaletteCommand } from "./palette/paletteCommands";
export { fuzzyScore, rankPaletteCommands } from "./palette/ranking";
export { pushRecentCommand } from "./palette/recentCommands";
export {
  digitCommands,
  gChordCommands,
  shortcutHint,
  shortcutTable,
  type ShortcutEntry,
} from "./shortcuts/shortcutTable";
export { isTypingTarget, resolveShortcut } from "./shortcuts/keyHandler";
export { ShortcutList } from "./shortcuts/ShortcutList";
export { ShortcutsDialog, type ShortcutsDialogProps } from "./shortcuts/ShortcutsDialog";
