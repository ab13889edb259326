import { useTranslation } from "react-i18next";
import {
  languageChanged,
  selectLanguage,
  selectThemePreference,
  themeChanged,
  themePreferences,
  useAppDispatch,
  useAppSelector,
} from "@/core/store";
import { ChoiceSection } from "./ChoiceSection";
import { languageChoices, languageKeyOf } from "./preferenceChoices";

/** The theme: the system's, light or dark. */
export function ThemeSection() {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const theme = useAppSelector(selectThemePreference);
  return (
    <ChoiceSection
      title={t("settings.theme.title")}
      choices={themePreferences.map((key) => ({ key, label: t(`settings.theme.${key}`) }))}
      selected={theme}
      onChoose={(key) => dispatch(themeChanged(key))}
    />
  );
}

/** The interface language: the system's, Spanish or English. */
export function LanguageSection() {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const language = useAppSelector(selectLanguage);
  return (
    <ChoiceSection
      title={t("settings.language.title")}
      choices={languageChoices.map(({ key }) => ({ key, label: t(`settings.language.${key}`) }))}
      selected={languageKeyOf(language)}
      onChoose={(key) => {
        const choice = languageChoices.find((c) => c.key === key);
        if (choice) dispatch(languageChanged(choice.value));
      }}
    />
  );
}
