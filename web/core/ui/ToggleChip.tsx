export interface ToggleChipProps {
  label: string;
  /** The name a screen reader gives it when the label alone is ambiguous (it starts with the label). */
  accessibleName?: string;
  isSelected: boolean;
  isDisabled?: boolean;
  onPress: () => void;
}

/** A pill ticked on and off, one of several that may all be chosen (a row of checkboxes). */
export function ToggleChip({
  label,
  accessibleName,
  isSelected,
  isDisabled = false,
  onPress,
}: ToggleChipProps) {
  return (
    <button
      type="button"
      role="checkbox"
      aria-checked={isSelected}
      aria-label={accessibleName}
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
