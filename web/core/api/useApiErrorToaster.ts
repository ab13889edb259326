import { useCallback } from "react";
import { useTranslation } from "react-i18next";
import type { FieldValues, Path, UseFormSetError } from "react-hook-form";
import { useToast } from "@/core/toast";
import { normalizeApiError } from "./normalizeApiError";
import type { ApiErrorInfo } from "./types";

export type ToastLabel =
  { key: "common.networkError" | "common.serverError" | "common.unknownError" } | { text: string };

/** What the one toast shows for an error, or null when the form fields already say it all. */
export function toastLabelFor(info: ApiErrorInfo, fieldsSet: number): ToastLabel | null {
  if (fieldsSet > 0 && info.message === null) return null;
  if (info.network) return { key: "common.networkError" };
  if (info.message !== null) return { text: info.message };
  const firstField = Object.values(info.fields)[0];
  if (firstField !== undefined) return { text: firstField };
  // The service answered but failed: the user's connection is not to blame.
  return info.status !== null && info.status >= 500
    ? { key: "common.serverError" }
    : { key: "common.unknownError" };
}

/**
 * Returns a handler for failed requests: server errors on the listed fields go onto the form (the first
 * one focused), anything else becomes one danger toast.
 */
export function useApiErrorToaster<T extends FieldValues = FieldValues>(
  fieldNames: readonly Path<T>[] = [],
  setError?: UseFormSetError<T>,
): (error: unknown) => ApiErrorInfo {
  const { t } = useTranslation();
  const toast = useToast();
  // A caller's inline list must not make a new handler on every render.
  const fieldsKey = fieldNames.join("\u0000");
  return useCallback(
    (error: unknown) => {
      const info = normalizeApiError(error);
      let fieldsSet = 0;
      if (setError) {
        for (const name of fieldsKey ? (fieldsKey.split("\u0000") as Path<T>[]) : []) {
          const message = info.fields[name];
          if (message === undefined) continue;
          setError(name, { type: "server", message }, { shouldFocus: fieldsSet === 0 });
          fieldsSet += 1;
        }
      }
      const label = toastLabelFor(info, fieldsSet);
      if (label !== null) {
        toast.show({ label: "key" in label ? t(label.key) : label.text, variant: "danger" });
      }
      return info;
    },
    [fieldsKey, setError, t, toast],
  );
}
