import { ToggleButton, ToggleButtonGroup } from "@heroui/react";
import { useId } from "react";

export interface Choice<K extends string> {
  key: K;
  label: string;
}

/** A section whose card is one single choice that cannot be left empty. */
export function ChoiceSection<K extends string>({
  title,
  choices,
  selected,
  onChoose,
}: {
  title: string;
  choices: readonly Choice<K>[];
  selected: K;
  onChoose: (key: K) => void;
}) {
  const headingId = useId();
  return (
    <section aria-labelledby={headingId} className="flex flex-col gap-2">
      <h2 id={headingId} className="text-sm font-semibold text-muted uppercase">
        {title}
      </h2>
      <ToggleButtonGroup
        aria-labelledby={headingId}
        selectionMode="single"
        disallowEmptySelection
        selectedKeys={[selected]}
        onSelectionChange={(keys) => {
          const [key] = [...keys];
          const choice = choices.find((c) => c.key === key);
          if (choice && choice.key !== selected) onChoose(choice.key);
        }}
        className="w-full"
      >
        {choices.map((choice) => (
          <ToggleButton key={choice.key} id={choice.key} className="flex-1">
            {choice.label}
          </ToggleButton>
        ))}
      </ToggleButtonGroup>
    </section>
  );
}
