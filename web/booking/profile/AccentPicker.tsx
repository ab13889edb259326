import { ColorSwatchPicker, parseColor } from "@heroui/react";
import { useId, useState } from "react";
import { useTranslation } from "react-i18next";
import { normalizeHexColor } from "@/accounts";
import { accentPalette } from "@/booking/model/limits";

export interface AccentPickerProps {
  color: string;
  onChange: (color: string) => void;
  error: string | undefined;
}

/** The page's colour: a round button that opens the palette and the system's own colour input. */
export function AccentPicker({ color, onChange, error }: AccentPickerProps) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const panelId = useId();
  const customId = useId();
  const swatch = normalizeHexColor(color);
  return (
    <div className="flex flex-col gap-2">
      <div className="flex items-center gap-3">
        <button
          type="button"
          className="size-9 rounded-full border border-separator"
          style={{ backgroundColor: color }}
          aria-label={t("booking.profile.accent")}
          aria-expanded={open}
          aria-controls={panelId}
          onClick={() => setOpen((shown) => !shown)}
        />
        <span className="text-sm font-medium">{t("booking.profile.accent")}</span>
      </div>
      {open && (
        <div id={panelId} className="flex flex-wrap items-center gap-3">
          <ColorSwatchPicker
            aria-label={t("booking.profile.accent")}
            size="sm"
            {...(swatch !== null ? { value: parseColor(swatch) } : {})}
            onChange={(picked) => {
              const hex = normalizeHexColor(picked.toString("hex"));
              if (hex !== null) onChange(hex);
            }}
          >
            {accentPalette.map((entry) => (
              <ColorSwatchPicker.Item key={entry} color={entry}>
                <ColorSwatchPicker.Swatch />
                <ColorSwatchPicker.Indicator />
              </ColorSwatchPicker.Item>
            ))}
          </ColorSwatchPicker>
          <label htmlFor={customId} className="flex items-center gap-2 text-sm">
            <input
              id={customId}
              type="color"
              className="size-8 cursor-pointer rounded border border-separator bg-transparent"
              value={swatch ?? "#000000"}
              // Kept as the input reports it.
              onChange={(event) => onChange(event.target.value)}
            />
            {t("accounts.customColor")}
          </label>
        </div>
      )}
      {error !== undefined && (
        <p className="text-sm text-danger" role="alert">
          {error}
        </p>
      )}
    </div>
  );
}
