import { Spinner } from "@heroui/react";
import type { ReactNode } from "react";

/** A button's content, with a small spinner in front of it while its action runs. */
export function PendingContent({ pending, children }: { pending: boolean; children: ReactNode }) {
  return (
    <>
      {pending && <Spinner size="sm" color="current" />}
      {children}
    </>
  );
}
