import { useTranslation } from "react-i18next";
import { normalizeApiError, toastLabelFor } from "@/core/api";

/** Where a list could not load, the reason in its place, with the texts the error toast would show. */
export function RequestErrorLine({ error }: { error: unknown }) {
  const { t } = useTranslation();
  const label = toastLabelFor(normalizeApiError(error), 0) ?? { key: "common.unknownError" };
  return (
    <p role="alert" className="text-sm text-danger">
      {"key" in label ? t(label.key) : label.text}
    </p>
  );
}
