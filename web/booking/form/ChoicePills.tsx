import { Label, Radio, RadioGroup } from "@heroui/react";

export interface ChoicePillsProps {
  label: string;
  choices: readonly { value: string; text: string }[];
  value: string | null;
  onChange: (value: string) => void;
  isInvalid?: boolean;
}

/** One pill per choice, exactly one chosen. */
export function ChoicePills({ label, choices, value, onChange, isInvalid }: ChoicePillsProps) {
  return (
    <RadioGroup value={value} onChange={onChange} orientation="horizontal" isInvalid={isInvalid ?? false}>
      <Label>{label}</Label>
      <div className="flex flex-wrap gap-2">
        {choices.map((choice) => (
          <Radio
            key={choice.value}
            value={choice.value}
            className="rounded-full border border-separator px-3 py-1 data-[selected=true]:border-accent"
          >
            <Radio.Control className="sr-only">
              <Radio.Indicator />
            </Radio.Control>
            <Radio.Content className="text-sm">{choice.text}</Radio.Content>
          </Radio>
        ))}
      </div>
    </RadioGroup>
  );
}
