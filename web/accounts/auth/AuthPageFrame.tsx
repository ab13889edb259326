import { Card } from "@heroui/react";
import type { ReactNode } from "react";
import { AppLogo } from "@/core/ui";
import { AuthThemeToggle } from "./AuthThemeToggle";

export interface AuthPageFrameProps {
  title: string;
  subtitle?: ReactNode;
  footer?: ReactNode;
  children: ReactNode;
}

/** Layout of every sign-in page: logo, heading, the page's content in a card, then the footer. */
export function AuthPageFrame({ title, subtitle, footer, children }: AuthPageFrameProps) {
  return (
    <main className="relative flex min-h-screen flex-col items-center overflow-y-auto px-5 py-10">
      <div className="absolute top-3 right-3">
        <AuthThemeToggle />
      </div>
      <div className="my-auto flex w-full max-w-sm flex-col items-center gap-3">
        {/* An inline size: the logo brings its own size class for the side bar. */}
        <AppLogo style={{ width: 64, height: 64 }} />
        <h1 className="text-center text-2xl font-bold">{title}</h1>
        {subtitle !== undefined && <p className="text-center text-sm text-muted">{subtitle}</p>}
        <Card className="w-full">
          <Card.Content className="flex flex-col gap-4">{children}</Card.Content>
        </Card>
        {footer !== undefined && (
          <div className="flex flex-wrap items-center justify-center gap-1 text-sm">{footer}</div>
        )}
      </div>
    </main>
  );
}
