import { Button, Card } from "@heroui/react";
import { useTranslation } from "react-i18next";

/** The request error's status as the service client reports it: a number when the service answered. */
function failureText(error: unknown): "common.networkError" | "common.serverError" | "common.unknownError" {
  const { status, originalStatus } =
    typeof error === "object" && error !== null
      ? (error as { status?: unknown; originalStatus?: unknown })
      : {};
  if (status === "FETCH_ERROR" || status === "TIMEOUT_ERROR") return "common.networkError";
  // An error page that is not JSON still carries the status it came with.
  const code = typeof status === "number" ? status : originalStatus;
  if (typeof code === "number" && code >= 500) return "common.serverError";
  return "common.unknownError";
}

/**
 * What a page, list or choice shows in place of data it could not load: that it did not load, why, and a
 * way to try again. The caller's own reason goes first; given the request's error it tells a connection
 * that failed from a service that answered with a failure; without either it blames neither. Announced,
 * so a failure behind a spinner does not pass unnoticed.
 */
export function LoadFailedCard({
  onRetry,
  error,
  reason,
}: {
  onRetry: () => void;
  error?: unknown;
  reason?: string;
}) {
  const { t } = useTranslation();
  return (
    <Card role="alert" data-load-failed="">
      <Card.Content className="flex flex-col items-start gap-3">
        <p className="text-sm font-medium">{t("common.loadFailed")}</p>
        <p className="text-sm">{reason ?? t(failureText(error))}</p>
        <Button variant="secondary" onPress={onRetry}>
          {t("errorBoundary.retry")}
        </Button>
      </Card.Content>
    </Card>
  );
}
