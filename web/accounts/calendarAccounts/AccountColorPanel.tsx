import { Button } from "@heroui/react";
import { useTranslation } from "react-i18next";
import { PendingContent } from "@/core/ui";
import { ColorChoice } from "./ColorChoice";

export interface AccountColorPanelProps {
  color: string;
  onColorChange: (color: string) => void;
  onSave: () => void;
  saving: boolean;
}

/** The palette, the system's own colour chooser and the save button of an account's colour. */
export function AccountColorPanel({ color, onColorChange, onSave, saving }: AccountColorPanelProps) {
  const { t } = useTranslation();
  return (
    <ColorChoice label={t("accounts.changeColor")} color={color} onColorChange={onColorChange}>
      <Button size="sm" className="ms-auto" isDisabled={saving} onPress={onSave}>
        <PendingContent pending={saving}>{t("accounts.saveColor")}</PendingContent>
      </Button>
    </ColorChoice>
  );
}
