// The help area's door: the help centre, the keyboard shortcuts, the command palette and the command centre
// that answers the command bus in the main window.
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
export { HelpCenterPage } from "./center/HelpCenterPage";
export { helpTopicsEn } from "./center/content/en";
export { helpTopicsEs } from "./center/content/es";
export { helpGotoRoutes, type HelpArticle, type HelpBlock, type HelpTopic } from "./center/model";
export { helpTopicsFor, localizeHelpTopics } from "./center/localize";
export { articlePlainText, findHelpArticle, searchHelp, searchSnippet, searchTerms } from "./center/search";
