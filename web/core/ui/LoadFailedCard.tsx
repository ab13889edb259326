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
 * What a page shows in place of data it could not load, and a way to try again. Given the request's
 * error it tells a connection that failed from a service that answered with a failure; without one it
 * blames neither.
 */
export function LoadFailedCard({ onRetry, error }: { onRetry: () => void; error?: unknown }) {
  const { t } = useTranslation();
  return (
    <Card>
      <Card.Content className="flex flex-col items-start gap-3">
        <p className="text-sm">{t(failureText(error))}</p>
        <Button variant="secondary" onPress={onRetry}>
          {t("errorBoundary.retry")}
        </Button>
      </Card.Content>
    </Card>
  );
}
