import { Button, ColorSwatchPicker, parseColor } from "@heroui/react";
import { useId } from "react";
import { useTranslation } from "react-i18next";
import { PendingContent } from "@/core/shell";
import { accountColorPalette, normalizeHexColor } from "./model/palette";

export interface AccountColorPanelProps {
  color: string;
  onColorChange: (color: string) => void;
  onSave: () => void;
  saving: boolean;
}

/** The palette, the system's own colour chooser and the save button of an account's colour. */
export function AccountColorPanel({ color, onColorChange, onSave, saving }: AccountColorPanelProps) {
  const { t } = useTranslation();
  const customId = useId();
  const swatch = normalizeHexColor(color);
  return (
    <div className="flex flex-col gap-3">
      <ColorSwatchPicker
        aria-label={t("accounts.changeColor")}
        size="sm"
        {...(swatch !== null ? { value: parseColor(swatch) } : {})}
        onChange={(picked) => {
          const hex = normalizeHexColor(picked.toString("hex"));
          if (hex !== null) onColorChange(hex);
        }}
      >
        {accountColorPalette.map((entry) => (
          <ColorSwatchPicker.Item key={entry} color={entry}>
            <ColorSwatchPicker.Swatch />
            <ColorSwatchPicker.Indicator />
          </ColorSwatchPicker.Item>
        ))}
      </ColorSwatchPicker>
      <div className="flex flex-wrap items-center gap-3">
        <label htmlFor={customId} className="flex items-center gap-2 text-sm">
          <input
            id={customId}
            type="color"
            className="size-8 cursor-pointer rounded border border-separator bg-transparent"
            value={swatch ?? "#000000"}
            // Saved as the input reports it.
            onChange={(event) => onColorChange(event.target.value)}
          />
          {t("accounts.customColor")}
        </label>
        <Button size="sm" className="ms-auto" isDisabled={saving} onPress={onSave}>
          <PendingContent pending={saving}>{t("accounts.saveColor")}</PendingContent>
        </Button>
      </div>
    </div>
  );
}
