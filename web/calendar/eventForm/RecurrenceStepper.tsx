import { Button } from "@heroui/react";

export interface RecurrenceStepperProps {
  /** What the number counts ("weeks", "times"); also names the buttons. */
  label: string;
  value: number;
  /** Called with the value one below or above; the caller keeps it in range. */
  onChange: (value: number) => void;
}

export function RecurrenceStepper({ label, value, onChange }: RecurrenceStepperProps) {
  return (
    <div className="flex items-center gap-2">
      <Button
        size="sm"
        variant="secondary"
        isIconOnly
        aria-label={`${label} -1`}
        onPress={() => onChange(value - 1)}
      >
        −
      </Button>
      <span className="min-w-8 text-center tabular-nums" aria-live="polite">
        {value}
      </span>
      <Button
        size="sm"
        variant="secondary"
        isIconOnly
        aria-label={`${label} +1`}
        onPress={() => onChange(value + 1)}
      >
        +
      </Button>
      <span className="text-sm">{label}</span>
    </div>
  );
}
