import type { ReactNode } from "react";
import { Link } from "react-router";

/** A footer link to another sign-in page. */
export function AuthLink({ to, children }: { to: string; children: ReactNode }) {
  return (
    <Link to={to} className="link font-medium text-accent hover:underline">
      {children}
    </Link>
  );
}
