// The help area's door: the shortcut table and its key rules, the palette's commands and ranking, and the
// help centre's content, localisation and search. Its pages and components are behind `@/help/ui`.
export { commandRoutes, newEventState, quickOpenEvent } from "./commandRules";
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
export { helpTopicsEn } from "./center/content/en";
export { helpTopicsEs } from "./center/content/es";
export { helpGotoRoutes, type HelpArticle, type HelpBlock, type HelpTopic } from "./center/model";
export { helpTopicsFor, localizeHelpTopics } from "./center/localize";
export { articlePlainText, findHelpArticle, searchHelp, searchSnippet, searchTerms } from "./center/search";
