import { Chip } from "@heroui/react";
import { useId } from "react";
import { useTranslation } from "react-i18next";
import { Link } from "react-router";
import { ChevronRightIcon } from "@/core/ui";
import { helpLink } from "./helpLinks";
import { HelpText } from "./HelpText";
import type { HelpArticle, HelpTopic } from "./model";

export function NewBadge() {
  const { t } = useTranslation();
  return (
    <Chip size="sm" color="accent" variant="soft">
      {t("help.new")}
    </Chip>
  );
}

export interface HelpArticleRowProps {
  article: HelpArticle;
  /** Shown ("In …") for a search result. */
  topic?: HelpTopic;
  /** The search the row came from: its query and terms. */
  search?: { q: string; terms: readonly string[]; snippet: string };
}

export function HelpArticleRow({ article, topic, search }: HelpArticleRowProps) {
  const { t } = useTranslation();
  const describedBy = useId();
  const below = search?.snippet || article.summary;
  // The link's name is its text: the title, ", New" and ". In <topic>" (shown above the title).
  return (
    <li className="relative rounded-xl px-3 py-3 hover:bg-default">
      <Link
        to={helpLink({ article: article.id, ...(search ? { q: search.q } : {}) })}
        aria-describedby={describedBy}
        className="flex flex-col gap-1 after:absolute after:inset-0 after:rounded-xl focus-visible:outline-2 focus-visible:outline-focus"
      >
        <span className="flex items-center gap-2 font-medium">
          <HelpText text={article.title} terms={search?.terms} />
          {article.status === "new" && (
            <>
              <span className="sr-only">, </span>
              <NewBadge />
            </>
          )}
        </span>
        {topic && (
          <span className="order-first text-xs text-muted">
            <span className="sr-only">. </span>
            {t("help.inTopic", { topic: topic.title })}
          </span>
        )}
      </Link>
      <p id={describedBy} className="mt-1 pe-6 text-sm text-muted">
        <HelpText text={below} terms={search?.terms} />
      </p>
      <ChevronRightIcon className="absolute end-3 top-1/2 -translate-y-1/2 text-muted" />
    </li>
  );
}
