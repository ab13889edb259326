import { Button, Card } from "@heroui/react";
import { useTranslation } from "react-i18next";

/**
 * What a page, list or choice shows in place of data it could not load: that it did not load, why (the
 * network message unless the caller knows better), and a way to try again. Announced, so a failure behind a spinner does not pass unnoticed.
 */
export function LoadFailedCard({ onRetry, reason }: { onRetry: () => void; reason?: string }) {
  const { t } = useTranslation();
  return (
    <Card role="alert" data-load-failed="">
      <Card.Content className="flex flex-col items-start gap-3">
        <p className="text-sm font-medium">{t("common.loadFailed")}</p>
        <p className="text-sm">{reason ?? t("common.networkError")}</p>
        <Button variant="secondary" onPress={onRetry}>
          {t("errorBoundary.retry")}
        </Button>
      </Card.Content>
    </Card>
  );
}
