import { Button, Card, SearchField } from "@heroui/react";
import { skipToken } from "@reduxjs/toolkit/query";
import { useEffect, useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import type { CalendarEvent } from "@/calendar";
import { SkeletonGroup, SkeletonText } from "@/core/ui";
import { routePaths, routeTo } from "@/core/shell";
import { useSearchEventsQuery } from "./api";
import { inDateOrder, searchQueryOf, searchSettleMs } from "./rules";
import { SearchResultRow } from "./SearchResultRow";

export interface EventSearchProps {
  autoFocus?: boolean;
  initialQuery?: string;
}

/** A search box over every account's events; the results open an event's page. */
export function EventSearch({ autoFocus = false, initialQuery = "" }: EventSearchProps) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const [text, setText] = useState(initialQuery);
  const [settled, setSettled] = useState(initialQuery);
  useEffect(() => {
    const timer = setTimeout(() => setSettled(text), searchSettleMs);
    return () => clearTimeout(timer);
  }, [text]);

  const query = searchQueryOf(settled);
  const search = useSearchEventsQuery(query || skipToken);
  // Both the settled query and what the box holds now must be long enough: shortening the text hides
  // the results at once rather than after the pause.
  const shown = query !== "" && searchQueryOf(text) !== "";
  const results = useMemo(
    () => (search.isError || !search.data ? undefined : inDateOrder(search.data)),
    [search.isError, search.data],
  );

  const open = (event: CalendarEvent) => {
    setText("");
    setSettled("");
    void navigate(routeTo(routePaths.EventDetail, { id: event.id }), { state: { event } });
  };

  return (
    <div className="flex flex-col gap-2">
      <SearchField
        fullWidth
        value={text}
        onChange={setText}
        autoFocus={autoFocus}
        aria-label={t("search.placeholder")}
      >
        <SearchField.Group>
          <SearchField.SearchIcon />
          <SearchField.Input placeholder={t("search.placeholder")} />
          <SearchField.ClearButton aria-label={t("search.clear")} />
        </SearchField.Group>
      </SearchField>
      <div aria-live="polite">
        {shown && (
          <Card>
            <Card.Content className="flex flex-col gap-1 p-1">
              <SearchResults
                query={query}
                results={results}
                failed={search.isError && !search.isFetching}
                onRetry={() => void search.refetch()}
                onOpen={open}
              />
            </Card.Content>
          </Card>
        )}
      </div>
    </div>
  );
}

function SearchResults({
  query,
  results,
  failed,
  onRetry,
  onOpen,
}: {
  query: string;
  results: CalendarEvent[] | undefined;
  failed: boolean;
  onRetry: () => void;
  onOpen: (event: CalendarEvent) => void;
}) {
  const { t } = useTranslation();
  if (failed)
    return (
      <div className="flex items-center justify-between gap-3 px-2 py-2">
        <p className="text-sm text-muted">{t("search.failed")}</p>
        <Button size="sm" variant="secondary" onPress={onRetry}>
          {t("errorBoundary.retry")}
        </Button>
      </div>
    );
  if (!results)
    return (
      <SkeletonGroup className="px-2 py-2">
        <SkeletonText size="sm" width="w-2/3" />
        <SkeletonText size="xs" width="w-1/2" />
      </SkeletonGroup>
    );
  if (results.length === 0)
    return <p className="px-2 py-2 text-sm text-muted">{t("search.empty", { query })}</p>;
  return (
    <ul className="flex flex-col">
      {results.map((event) => (
        <li key={event.id}>
          <SearchResultRow event={event} onPress={() => onOpen(event)} />
        </li>
      ))}
    </ul>
  );
}
