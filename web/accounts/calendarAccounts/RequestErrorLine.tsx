import { useTranslation } from "react-i18next";
import { normalizeApiError, toastLabelFor } from "@/core/api";

type Translate = ReturnType<typeof useTranslation>["t"];

/** Why a request failed, in the texts the error toast would show. */
export function requestErrorText(error: unknown, t: Translate): string {
  const label = toastLabelFor(normalizeApiError(error), 0) ?? { key: "common.unknownError" };
  return "key" in label ? t(label.key) : label.text;
}

/** Where a list could not load, the reason in its place. */
export function RequestErrorLine({ error }: { error: unknown }) {
  const { t } = useTranslation();
  return (
    <p role="alert" className="text-sm text-danger">
      {requestErrorText(error, t)}
    </p>
  );
}
