import { ColorSwatchPicker, parseColor } from "@heroui/react";
import { useId, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { accountColorPalette, normalizeHexColor } from "./model/palette";

export interface ColorChoiceProps {
  /** Names the swatches for assistive technology. */
  label: string;
  color: string;
  onColorChange: (color: string) => void;
  /** Shown after the system's colour input (an account's save button). */
  children?: ReactNode;
}

/**
 * The palette and the system's own colour input. A swatch is stored as "#" and six lower-case digits, the
 * system input's colour as it reports it.
 */
export function ColorChoice({ label, color, onColorChange, children }: ColorChoiceProps) {
  const { t } = useTranslation();
  const customId = useId();
  const swatch = normalizeHexColor(color);
  return (
    <div className="flex flex-col gap-3">
      <ColorSwatchPicker
        aria-label={label}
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
            onChange={(event) => onColorChange(event.target.value)}
          />
          {t("accounts.customColor")}
        </label>
        {children}
      </div>
    </div>
  );
}
