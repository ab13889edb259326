import type { SVGProps } from "react";

type IconProps = SVGProps<SVGSVGElement>;

function Outline({ children, className, ...props }: IconProps) {
  return (
    <svg
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth={2}
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden
      className={`size-5 shrink-0 ${className ?? ""}`}
      {...props}
    >
      {children}
    </svg>
  );
}

export function ChevronLeftIcon(props: IconProps) {
  return (
    <Outline {...props}>
      <path d="m15 18-6-6 6-6" />
    </Outline>
  );
}

export function CalendarCheckIcon(props: IconProps) {
  return (
    <Outline {...props}>
      <rect x="3" y="4" width="18" height="18" rx="2" />
      <path d="M16 2v4M8 2v4M3 10h18m-12 6 2 2 4-4" />
    </Outline>
  );
}

export function LockIcon(props: IconProps) {
  return (
    <Outline {...props}>
      <rect x="4" y="11" width="16" height="10" rx="2" />
      <path d="M8 11V7a4 4 0 0 1 8 0v4" />
    </Outline>
  );
}

export function PlusIcon(props: IconProps) {
  return (
    <Outline {...props}>
      <path d="M12 5v14M5 12h14" />
    </Outline>
  );
}

export function BellIcon(props: IconProps) {
  return (
    <Outline {...props}>
      <path d="M6 8a6 6 0 0 1 12 0c0 7 3 9 3 9H3s3-2 3-9" />
      <path d="M10.3 21a1.9 1.9 0 0 0 3.4 0" />
    </Outline>
  );
}

/** The product logo: a calendar sheet with a coral top band, two dark rings and a yellow star. */
export function AppLogo({ className, ...props }: IconProps) {
  return (
    <svg viewBox="0 0 32 32" aria-hidden className={`size-8 shrink-0 ${className ?? ""}`} {...props}>
      <rect x="3" y="5" width="26" height="24" rx="4" fill="#ffffff" stroke="#e5e7eb" />
      <path d="M3 9a4 4 0 0 1 4-4h18a4 4 0 0 1 4 4v3H3Z" fill="#ea6b4e" />
      <rect x="9" y="2" width="3" height="7" rx="1.5" fill="#1f2937" />
      <rect x="20" y="2" width="3" height="7" rx="1.5" fill="#1f2937" />
      <path
        d="m16 15 1.8 3.6 4 .6-2.9 2.8.7 4L16 24.1 12.4 26l.7-4-2.9-2.8 4-.6Z"
        fill="#facc15"
        stroke="#eab308"
        strokeLinejoin="round"
      />
    </svg>
  );
}
