import { Button, Input } from "@heroui/react";
import { useTranslation } from "react-i18next";
import { CopyIcon } from "@/core/ui";
import { useToast } from "@/core/toast";

export interface CopyValueRowProps {
  value: string;
  /** Names the field for assistive technology. */
  label: string;
}

/** A value to paste elsewhere: shown whole-selectable on one line, with a button that copies it. */
export function CopyValueRow({ value, label }: CopyValueRowProps) {
  const { t } = useTranslation();
  const toast = useToast();
  const copy = () =>
    // Through a promise, so a web view without the clipboard interface is a refusal, not a throw.
    Promise.resolve()
      .then(() => navigator.clipboard.writeText(value))
      .then(
        () => toast.show({ label: t("assistants.copied"), variant: "success" }),
        () => toast.show({ label: t("common.unknownError"), variant: "danger" }),
      );
  return (
    <div className="flex items-center gap-2">
      <Input
        aria-label={label}
        value={value}
        readOnly
        className="min-w-0 flex-1 truncate font-mono text-sm select-all"
        onFocus={(event) => event.currentTarget.select()}
      />
      <Button variant="secondary" size="sm" onPress={() => void copy()}>
        <CopyIcon />
        {t("assistants.copy")}
      </Button>
    </div>
  );
}
