export {
  darkSchemeQuery,
  subscribeToColorScheme,
  systemPrefersDark,
  useSystemPrefersDark,
} from "./colorScheme";
export { applyTheme, isDarkTheme, useThemeSync } from "./useThemeSync";
