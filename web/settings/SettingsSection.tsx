import { Card } from "@heroui/react";
import { useId, type ReactNode } from "react";

/** One section of the settings page: its heading, an optional hint and the card that holds its rows. */
export function SettingsSection({
  title,
  hint,
  children,
}: {
  title: string;
  hint?: string;
  children: ReactNode;
}) {
  const headingId = useId();
  return (
    <section aria-labelledby={headingId} className="flex flex-col gap-2">
      <h2 id={headingId} className="text-sm font-semibold text-muted uppercase">
        {title}
      </h2>
      {hint !== undefined && <p className="-mt-1 text-sm text-muted">{hint}</p>}
      <Card className="flex flex-col gap-0 p-0">{children}</Card>
    </section>
  );
}

/** A row of a section's card: a title, a status line under it and the row's controls on the right. */
export function SettingsRow({
  title,
  status,
  icon,
  children,
  className,
}: {
  title: ReactNode;
  status?: ReactNode;
  icon?: ReactNode;
  children?: ReactNode;
  className?: string;
}) {
  return (
    <div className={`flex min-h-14 items-center gap-3 px-4 py-3 ${className ?? ""}`}>
      {icon}
      <div className="flex min-w-0 flex-1 flex-col">
        <span className="font-medium">{title}</span>
        {status !== undefined && <span className="text-sm break-words text-muted">{status}</span>}
      </div>
      {children}
    </div>
  );
}
