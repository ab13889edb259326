import { useId, useState } from "react";
import { useTranslation } from "react-i18next";
import { ColorChoice } from "@/accounts/ui";
import { FieldMessage } from "@/core/ui";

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
        <div id={panelId}>
          <ColorChoice label={t("booking.profile.accent")} color={color} onColorChange={onChange} />
        </div>
      )}
      <FieldMessage text={error} />
    </div>
  );
}
