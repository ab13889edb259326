import type { SVGProps } from "react";
import { LinkAnimatedIcon, PhoneAnimatedIcon } from "@/core/ui";
import { GoogleMark, MicrosoftMark } from "@/accounts/auth/ui";

export function AppleLogo(props: SVGProps<SVGSVGElement>) {
  return (
    <svg width={18} height={18} viewBox="0 0 24 24" fill="currentColor" aria-hidden="true" {...props}>
      <path d="M16.4 12.7c0-2.4 2-3.5 2.1-3.6-1.1-1.7-2.9-1.9-3.5-1.9-1.5-.2-2.9.9-3.7.9-.8 0-1.9-.9-3.2-.8-1.6 0-3.1 1-4 2.4-1.7 2.9-.4 7.3 1.2 9.7.8 1.2 1.8 2.5 3 2.4 1.2 0 1.7-.8 3.1-.8 1.5 0 1.9.8 3.2.8 1.3 0 2.2-1.2 3-2.4.9-1.4 1.3-2.7 1.3-2.8 0 0-2.5-1-2.5-3.9zM14 5.6c.7-.8 1.1-1.9 1-3-1 0-2.1.7-2.8 1.5-.6.7-1.2 1.8-1 2.9 1.1.1 2.1-.6 2.8-1.4z" />
    </svg>
  );
}

/** The mark a card shows for its account's provider. */
export function ProviderIcon({ provider }: { provider: string }) {
  switch (provider) {
    case "google":
      return <GoogleMark />;
    case "microsoft":
      return <MicrosoftMark />;
    case "icloud":
      return <AppleLogo />;
    case "ics":
      return <LinkAnimatedIcon />;
    default:
      return <PhoneAnimatedIcon />;
  }
}
