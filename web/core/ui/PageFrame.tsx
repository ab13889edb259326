import { Button } from "@heroui/react";
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { ChevronLeftIcon } from "./icons/StaticIcons";

export const pagePaddingX = "px-5";

/** The scrolling content pane of a signed-in page, with its centred column. */
export function PageContainer({ children, className }: { children: ReactNode; className?: string }) {
  return (
    <main className={`min-h-0 flex-1 overflow-y-auto ${className ?? ""}`}>
      <div className={`mx-auto w-full max-w-3xl py-6 ${pagePaddingX}`}>{children}</div>
    </main>
  );
}

export function BackButton({ onPress }: { onPress?: () => void }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  return (
    <Button
      isIconOnly
      size="sm"
      variant="ghost"
      className="rounded-full"
      aria-label={t("settings.back")}
      onPress={onPress ?? (() => void navigate(-1))}
    >
      <ChevronLeftIcon />
    </Button>
  );
}

export function PageHeader({
  title,
  back,
  children,
}: {
  title: string;
  /** true for the history's back step, or the action to run instead. */
  back?: boolean | (() => void);
  children?: ReactNode;
}) {
  return (
    <header className="mb-6 flex items-center gap-2">
      {back && <BackButton {...(typeof back === "function" ? { onPress: back } : {})} />}
      <h1 className="flex-1 text-2xl font-semibold">{title}</h1>
      {children}
    </header>
  );
}
