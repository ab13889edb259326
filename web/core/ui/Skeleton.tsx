import { Skeleton } from "@heroui/react";
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";

export type SkeletonSize = "xs" | "sm" | "base" | "lg" | "xl" | "2xl" | "3xl";

/** Per text size: the height of the line the text would take and of the bar drawn in it. */
export const skeletonSizes: Record<SkeletonSize, { line: string; bar: string }> = {
  xs: { line: "h-4", bar: "h-2.5" },
  sm: { line: "h-5", bar: "h-3" },
  base: { line: "h-6", bar: "h-3.5" },
  lg: { line: "h-7", bar: "h-4" },
  xl: { line: "h-7", bar: "h-4.5" },
  "2xl": { line: "h-8", bar: "h-5" },
  "3xl": { line: "h-9", bar: "h-6" },
};

/** A busy region standing in for content that is loading; assistive technology hears "Loading…". */
export function SkeletonGroup({ children, className }: { children: ReactNode; className?: string }) {
  const { t } = useTranslation();
  return (
    <div
      role="status"
      aria-busy="true"
      aria-label={t("common.loading")}
      className={`flex flex-col gap-2 ${className ?? ""}`}
    >
      {children}
    </div>
  );
}

/** One skeleton line where a text of that size would be; `width` is a width class ("w-1/2"). */
export function SkeletonText({ size = "base", width = "w-full" }: { size?: SkeletonSize; width?: string }) {
  const { line, bar } = skeletonSizes[size];
  return (
    <div className={`flex items-center ${line} ${width}`} data-skeleton-size={size}>
      <Skeleton className={`w-full rounded-md ${bar}`} />
    </div>
  );
}
