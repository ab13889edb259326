import { Button, Card } from "@heroui/react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { formatNumber } from "@/core/format";
import { routePaths } from "@/core/shell";
import { useEventReviewQuery } from "./api";
import { nextSevenDaysRange } from "./rules";

/** The counts of the review's window, with the way there; nothing when all is clear or unknown. */
export function ReviewSummaryCard() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const [range] = useState(() => nextSevenDaysRange());
  const { data } = useEventReviewQuery(range);
  const conflicts = data?.conflicts.length ?? 0;
  const duplicates = data?.duplicates.length ?? 0;
  if (conflicts === 0 && duplicates === 0) return null;

  const count = (n: number) => ({ count: n, value: formatNumber(n) });
  const title =
    conflicts > 0
      ? t("review.card.conflicts", count(conflicts))
      : t("review.card.duplicates", count(duplicates));
  const description =
    conflicts > 0 && duplicates > 0
      ? t("review.card.andDuplicates", count(duplicates))
      : t(conflicts > 0 ? "review.card.conflictsHint" : "review.card.duplicatesHint");
  return (
    <Card data-home-card="review">
      <Card.Content className="flex flex-row flex-wrap items-center gap-3">
        <div className="flex min-w-0 flex-1 flex-col gap-1">
          <h2 className="font-semibold">{title}</h2>
          <p className="text-sm text-muted">{description}</p>
        </div>
        <Button size="sm" variant="secondary" onPress={() => void navigate(routePaths.Review)}>
          {t("review.card.action")}
        </Button>
      </Card.Content>
    </Card>
  );
}
