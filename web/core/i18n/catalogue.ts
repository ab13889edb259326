import { uiLanguages, type UiLanguage } from "./languages";

// One JSON file per section and language; the file name is the section key. Areas add their section by
// dropping a file into both language folders, nothing else to register.
export type CatalogueNode = string | string[] | { [key: string]: CatalogueNode };
export type Catalogue = Record<string, CatalogueNode>;

const sectionFiles = import.meta.glob<CatalogueNode>("./locales/*/*.json", {
  eager: true,
  import: "default",
});

export function assembleCatalogues(files: Record<string, CatalogueNode>): Record<UiLanguage, Catalogue> {
  const catalogues = Object.fromEntries(uiLanguages.map((lang) => [lang, {} as Catalogue])) as Record<
    UiLanguage,
    Catalogue
  >;
  for (const [path, content] of Object.entries(files)) {
    const match = /\/locales\/([^/]+)\/([^/]+)\.json$/.exec(path);
    if (!match) continue;
    const [, lang, section] = match;
    if (!(uiLanguages as readonly string[]).includes(lang ?? "") || !section) {
      throw new Error(`catalogue file outside the known languages: ${path}`);
    }
    catalogues[lang as UiLanguage][section] = content;
  }
  return catalogues;
}

export const catalogues: Record<UiLanguage, Catalogue> = assembleCatalogues(sectionFiles);
