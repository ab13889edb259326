import { Switch } from "@heroui/react";
import type { ReactNode } from "react";

/** A switch across the whole row: its label (and a hint under it) on the left, the switch on the right. */
export function SwitchRow({
  isSelected,
  onChange,
  hint,
  children,
}: {
  isSelected: boolean;
  onChange: (on: boolean) => void;
  hint?: string;
  children: ReactNode;
}) {
  return (
    <Switch className="w-full" isSelected={isSelected} onChange={onChange}>
      <Switch.Content className="flex w-full items-center gap-3">
        <span className="flex min-w-0 flex-1 flex-col">
          <span className="text-sm font-medium">{children}</span>
          {hint !== undefined && <span className="text-sm text-muted">{hint}</span>}
        </span>
        <Switch.Control>
          <Switch.Thumb />
        </Switch.Control>
      </Switch.Content>
    </Switch>
  );
}
