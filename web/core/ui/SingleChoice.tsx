import { useId, useRef, type KeyboardEvent } from "react";

export interface SingleChoiceProps<T extends string | number> {
  /** The group's name; shown above the choices unless `hideLabel` or `labelledBy` says otherwise. */
  label: string;
  /** The label is read to assistive technology only (a heading above already says it). */
  hideLabel?: boolean;
  /** The id of a heading elsewhere that names the group; no label of its own is drawn then. */
  labelledBy?: string;
  choices: readonly T[];
  /** null while nothing is chosen yet; the first choice then takes the focus. */
  value: T | null;
  labelOf: (choice: T) => string;
  onChange: (choice: T) => void;
  isInvalid?: boolean;
  /** The choices share the whole width instead of wrapping at their own size. */
  fill?: boolean;
}

const nextKeys: Record<string, 1 | -1> = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 };

/**
 * One of a few values as a row of pills, with a radio group's keyboard: Tab reaches the chosen pill only,
 * the arrow keys move to the next or previous pill (round the ends) and choose it, Space chooses the one
 * focused.
 */
export function SingleChoice<T extends string | number>({
  label,
  hideLabel = false,
  labelledBy,
  choices,
  value,
  labelOf,
  onChange,
  isInvalid = false,
  fill = false,
}: SingleChoiceProps<T>) {
  const ownLabelId = useId();
  const pills = useRef<(HTMLButtonElement | null)[]>([]);
  const chosen = choices.findIndex((choice) => choice === value);
  const tabStop = chosen >= 0 ? chosen : 0;

  const choose = (index: number) => {
    const choice = choices[index];
    if (choice !== undefined && choice !== value) onChange(choice);
  };
  const onKeyDown = (event: KeyboardEvent<HTMLButtonElement>, index: number) => {
    let step = nextKeys[event.key];
    if (step === undefined || choices.length === 0) return;
    event.preventDefault();
    const rtl = getComputedStyle(event.currentTarget).direction === "rtl";
    if (rtl && (event.key === "ArrowLeft" || event.key === "ArrowRight")) step = step === 1 ? -1 : 1;
    const next = (index + step + choices.length) % choices.length;
    pills.current[next]?.focus();
    choose(next);
  };

  return (
    <div className="flex flex-col gap-2">
      {labelledBy === undefined && (
        <span id={ownLabelId} className={hideLabel ? "sr-only" : "text-sm font-medium"}>
          {label}
        </span>
      )}
      <div
        role="radiogroup"
        aria-labelledby={labelledBy ?? ownLabelId}
        aria-invalid={isInvalid || undefined}
        className={`flex gap-2 ${fill ? "w-full" : "flex-wrap"}`}
      >
        {choices.map((choice, index) => (
          <button
            key={choice}
            ref={(element) => {
              pills.current[index] = element;
            }}
            type="button"
            role="radio"
            aria-checked={index === chosen}
            tabIndex={index === tabStop ? 0 : -1}
            onClick={() => choose(index)}
            onKeyDown={(event) => onKeyDown(event, index)}
            className={`rounded-full border px-3 py-1 text-sm outline-none focus-visible:ring-2 focus-visible:ring-focus ${
              fill ? "flex-1" : ""
            } ${
              index === chosen
                ? "border-accent bg-accent-soft font-medium text-accent-soft-foreground"
                : `${isInvalid ? "border-danger" : "border-separator"} hover:bg-default/60`
            }`}
          >
            {labelOf(choice)}
          </button>
        ))}
      </div>
    </div>
  );
}
