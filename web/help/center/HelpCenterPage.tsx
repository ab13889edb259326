import { Card, SearchField } from "@heroui/react";
import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import {
  Link,
  NavigationType,
  useLocation,
  useNavigate,
  useNavigationType,
  useSearchParams,
} from "react-router";
import { appConfig } from "@/core/config";
import { isMacPlatform, routePaths } from "@/core/shell";
import { PageContainer, PageHeader } from "@/core/ui";
import { HelpArticleRow, NewBadge } from "./HelpArticleRow";
import { HelpBlockView } from "./HelpBlockView";
import { helpLink } from "./helpLinks";
import { HelpText } from "./HelpText";
import { helpTopicsFor, localizeHelpTopics } from "./localize";
import type { HelpArticle, HelpTopic } from "./model";
import { findHelpArticle, searchHelp, searchTerms } from "./search";
import { TopicIcon } from "./TopicIcon";

function useShownTopics(): HelpTopic[] {
  const { i18n } = useTranslation();
  return useMemo(
    () =>
      localizeHelpTopics(helpTopicsFor(i18n.language), {
        appName: appConfig.appName,
        modKey: isMacPlatform() ? "⌘" : "Ctrl",
        platform: "desktop",
      }),
    [i18n.language],
  );
}

function TopicGrid({ topics }: { topics: readonly HelpTopic[] }) {
  const { t } = useTranslation();
  return (
    <section aria-labelledby="help-topics" className="flex flex-col gap-3">
      <h2 id="help-topics" className="text-lg font-semibold">
        {t("help.topics")}
      </h2>
      <ul className="grid grid-cols-1 gap-3 sm:grid-cols-2">
        {topics.map((topic) => (
          <li key={topic.id}>
            <Link
              to={helpLink({ topic: topic.id })}
              className="block h-full rounded-2xl focus-visible:outline-2"
            >
              <Card className="h-full gap-2 p-4 hover:bg-default">
                <span className="flex items-center gap-2">
                  <TopicIcon icon={topic.icon} />
                  <span className="flex-1 font-semibold">{topic.title}</span>
                  {topic.articles.some((a) => a.status === "new") && <NewBadge />}
                </span>
                <span className="text-sm text-muted">{topic.description}</span>
                <span className="text-xs text-muted">
                  {t("help.articles", { count: topic.articles.length })}
                </span>
              </Card>
            </Link>
          </li>
        ))}
      </ul>
    </section>
  );
}

function SearchResults({ topics, q }: { topics: readonly HelpTopic[]; q: string }) {
  const { t } = useTranslation();
  const results = useMemo(() => searchHelp(topics, q), [topics, q]);
  const terms = searchTerms(q);
  return (
    <section className="flex flex-col gap-2">
      <div role="status" aria-live="polite">
        <h2 className="text-lg font-semibold">
          {results.length === 0
            ? t("help.noResults", { query: q.trim() })
            : t("help.results", { count: results.length })}
        </h2>
      </div>
      <ul className="flex flex-col">
        {results.map((result) => (
          <HelpArticleRow
            key={result.article.id}
            article={result.article}
            topic={result.topic}
            search={{ q, terms, snippet: result.snippet }}
          />
        ))}
      </ul>
    </section>
  );
}

function HelpIndex({ topics, q }: { topics: readonly HelpTopic[]; q: string }) {
  const { t } = useTranslation();
  const [, setParams] = useSearchParams();
  const location = useLocation();
  const navigationType = useNavigationType();
  // The field is the source while typing: the address follows it by replacements that arrive a moment
  // later, each with a query the field has already moved past, so those are never taken back (that lost
  // the letters typed in between). A move made elsewhere (history, a link, the palette) brings its query.
  const [text, setText] = useState(q);
  const [seenKey, setSeenKey] = useState(location.key);
  if (location.key !== seenKey) {
    setSeenKey(location.key);
    if (navigationType !== NavigationType.Replace && q !== text) setText(q);
  }
  const setQuery = (value: string) => {
    setText(value);
    setParams(value === "" ? {} : { q: value }, { replace: true });
  };
  return (
    <>
      <PageHeader title={t("help.title")} />
      <p className="-mt-4 mb-6 text-muted">{t("help.subtitle", { app: appConfig.appName })}</p>
      <SearchField value={text} onChange={setQuery} aria-label={t("help.search")} className="mb-6">
        <SearchField.Group>
          <SearchField.SearchIcon />
          <SearchField.Input placeholder={t("help.searchPlaceholder")} />
          <SearchField.ClearButton aria-label={t("help.clear")} />
        </SearchField.Group>
      </SearchField>
      {q.trim() === "" ? <TopicGrid topics={topics} /> : <SearchResults topics={topics} q={q} />}
    </>
  );
}

function TopicView({ topic }: { topic: HelpTopic }) {
  const navigate = useNavigate();
  return (
    <>
      <PageHeader title={topic.title} back={() => void navigate(routePaths.Help)} />
      <p className="mb-4 flex items-center gap-3 text-muted">
        <TopicIcon icon={topic.icon} />
        {topic.description}
      </p>
      <ul className="flex flex-col">
        {topic.articles.map((article) => (
          <HelpArticleRow key={article.id} article={article} />
        ))}
      </ul>
    </>
  );
}

function ArticleView({ article, topic, q }: { article: HelpArticle; topic: HelpTopic; q: string }) {
  const { t } = useTranslation();
  const terms = searchTerms(q);
  const others = topic.articles.filter((a) => a.id !== article.id);
  return (
    <article className="flex flex-col gap-4">
      <PageHeader title={article.title.replace(/\[\[(.+?)\]\]/g, "$1")} back />
      <div className="-mt-4 flex items-center gap-2">
        <Link
          to={helpLink({ topic: topic.id })}
          className="text-sm text-accent underline-offset-2 hover:underline"
        >
          {t("help.inTopic", { topic: topic.title })}
        </Link>
        {article.status === "new" && <NewBadge />}
      </div>
      <p className="text-lg leading-relaxed">
        <HelpText text={article.summary} terms={terms} />
      </p>
      {article.blocks.map((block, i) => (
        <HelpBlockView key={i} block={block} terms={terms} />
      ))}
      {others.length > 0 && (
        <section aria-labelledby="help-more" className="mt-6 flex flex-col gap-2">
          <h2 id="help-more" className="text-lg font-semibold">
            {t("help.moreIn", { topic: topic.title })}
          </h2>
          <ul className="flex flex-col">
            {others.map((other) => (
              <HelpArticleRow key={other.id} article={other} />
            ))}
          </ul>
        </section>
      )}
    </article>
  );
}

/** "/help": the index with its search, a topic (?topic=) or an article (?article=, with ?q= marked). */
export function HelpCenterPage() {
  const [params] = useSearchParams();
  const topics = useShownTopics();
  const q = params.get("q") ?? "";
  const found = findHelpArticle(topics, params.get("article"));
  const topic = topics.find((candidate) => candidate.id === params.get("topic"));
  return (
    <PageContainer>
      {found ? (
        <ArticleView article={found.article} topic={found.topic} q={q} />
      ) : topic ? (
        <TopicView topic={topic} />
      ) : (
        <HelpIndex topics={topics} q={q} />
      )}
    </PageContainer>
  );
}
