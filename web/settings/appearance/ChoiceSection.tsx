import { useId } from "react";
import { SingleChoice } from "@/core/ui";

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
      <SingleChoice
        label={title}
        labelledBy={headingId}
        fill
        choices={choices.map((choice) => choice.key)}
        value={selected}
        labelOf={(key) => choices.find((choice) => choice.key === key)?.label ?? key}
        onChange={onChoose}
      />
    </section>
  );
}
