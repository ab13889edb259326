import { ToggleButton, ToggleButtonGroup } from "@heroui/react";
import { useId } from "react";

export interface SegmentChoiceProps<T extends string | number> {
  label: string;
  /** The label is read to assistive technology only (a heading above already says it). */
  hideLabel?: boolean;
  choices: readonly T[];
  value: T;
  labelOf: (choice: T) => string;
  onChange: (choice: T) => void;
}

/** One of a few fixed values as a row of segments that wraps when narrow; one is always chosen. */
export function SegmentChoice<T extends string | number>({
  label,
  hideLabel = false,
  choices,
  value,
  labelOf,
  onChange,
}: SegmentChoiceProps<T>) {
  const labelId = useId();
  return (
    <div className="flex flex-col gap-2">
      <span id={labelId} className={hideLabel ? "sr-only" : "text-sm font-medium"}>
        {label}
      </span>
      <ToggleButtonGroup
        aria-labelledby={labelId}
        selectionMode="single"
        disallowEmptySelection
        selectedKeys={[String(value)]}
        onSelectionChange={(keys) => {
          const [key] = [...keys];
          const chosen = choices.find((c) => String(c) === String(key));
          if (chosen !== undefined) onChange(chosen);
        }}
        className="flex-wrap"
        size="sm"
      >
        {choices.map((choice) => (
          <ToggleButton key={choice} id={String(choice)}>
            {labelOf(choice)}
          </ToggleButton>
        ))}
      </ToggleButtonGroup>
    </div>
  );
}
