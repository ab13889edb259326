import { Button, Card } from "@heroui/react";
import { useTranslation } from "react-i18next";

/** What a page shows in place of data it could not load: the network message and a way to try again. */
export function LoadFailedCard({ onRetry }: { onRetry: () => void }) {
  const { t } = useTranslation();
  return (
    <Card>
      <Card.Content className="flex flex-col items-start gap-3">
        <p className="text-sm">{t("common.networkError")}</p>
        <Button variant="secondary" onPress={onRetry}>
          {t("errorBoundary.retry")}
        </Button>
      </Card.Content>
    </Card>
  );
}
