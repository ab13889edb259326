import { Card } from "@heroui/react";
import type { ReactNode } from "react";

/** One numbered step of the page: a round badge with the number, the step's title, then its content. */
export function AssistantStepCard({
  step,
  title,
  children,
}: {
  step: number;
  title: string;
  children: ReactNode;
}) {
  return (
    <Card>
      <Card.Content className="flex flex-row gap-3">
        <span
          aria-hidden="true"
          className="flex size-7 shrink-0 items-center justify-center rounded-full bg-accent text-sm font-semibold text-accent-foreground"
        >
          {step}
        </span>
        <div className="flex min-w-0 flex-1 flex-col gap-3">
          <h2 className="text-base font-semibold">
            <span className="sr-only">{step}. </span>
            {title}
          </h2>
          {children}
        </div>
      </Card.Content>
    </Card>
  );
}
