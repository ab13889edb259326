export interface ChoiceChipProps {
  label: string;
  isSelected: boolean;
  isDisabled?: boolean;
  onPress: () => void;
  role: "radio" | "checkbox";
}

/** A pill that is one choice of a radio group or a box to tick. */
export function ChoiceChip({ label, isSelected, isDisabled = false, onPress, role }: ChoiceChipProps) {
  return (
    <button
      type="button"
      role={role}
      aria-checked={isSelected}
      disabled={isDisabled}
      onClick={onPress}
      className={`rounded-full border px-3 py-1 text-sm outline-none focus-visible:ring-2 focus-visible:ring-focus disabled:cursor-not-allowed disabled:opacity-50 ${
        isSelected
          ? "border-accent bg-accent-soft font-medium text-accent-soft-foreground"
          : "border-separator hover:bg-default/60"
      }`}
    >
      {label}
    </button>
  );
}
