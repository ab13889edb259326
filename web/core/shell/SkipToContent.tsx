import type { MouseEvent } from "react";
import { useTranslation } from "react-i18next";

export const mainContentId = "main-content";

/**
 * The first stop of the keyboard: past the side bar to the page. The address is the router's (a hash),
 * so the link moves the focus itself instead of following its fragment.
 */
export function SkipToContent() {
  const { t } = useTranslation();
  const skip = (event: MouseEvent<HTMLAnchorElement>) => {
    event.preventDefault();
    document.getElementById(mainContentId)?.focus();
  };
  return (
    <a
      href={`#${mainContentId}`}
      onClick={skip}
      className="sr-only z-50 rounded-lg bg-accent px-4 py-2 text-sm font-medium text-accent-foreground focus:not-sr-only focus:fixed focus:start-2 focus:top-2"
    >
      {t("tabs.skipToContent")}
    </a>
  );
}
