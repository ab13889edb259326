import { useTranslation } from "react-i18next";
import { useLocation } from "react-router";
import { PageContainer, PageHeader } from "@/core/ui";
import { EventSearch } from "./EventSearch";

/** The query a navigation brings, e.g. from a tool link. */
function routeQuery(state: unknown): string {
  const query = (state as { query?: unknown } | null)?.query;
  return typeof query === "string" ? query : "";
}

/** "/search": the search box alone, focused; every navigation here starts a new search. */
export function SearchPage() {
  const { t } = useTranslation();
  const location = useLocation();
  return (
    <PageContainer>
      <PageHeader title={t("search.title")} back />
      <EventSearch key={location.key} autoFocus initialQuery={routeQuery(location.state)} />
    </PageContainer>
  );
}
