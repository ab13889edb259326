import { Button } from "@heroui/react";
import { useTranslation } from "react-i18next";
import { CopyIcon } from "@/core/ui";
import { dispatchAppCommand } from "@/core/shell";

export interface CopyAvailabilityButtonProps {
  isDisabled?: boolean;
  withLabel?: boolean;
}

/** Sends "availability.copy"; the command centre answers it with the availability dialog. */
export function CopyAvailabilityButton({
  isDisabled = false,
  withLabel = false,
}: CopyAvailabilityButtonProps) {
  const { t } = useTranslation();
  const label = t("availability.open");
  return (
    <Button
      variant="ghost"
      size="sm"
      isIconOnly={!withLabel}
      isDisabled={isDisabled}
      {...(withLabel ? {} : { "aria-label": label })}
      onPress={() => dispatchAppCommand("availability.copy")}
    >
      <CopyIcon />
      {withLabel && label}
    </Button>
  );
}
