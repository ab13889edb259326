import { useTranslation } from "react-i18next";
import type { RouteKey } from "./routes";
import { PageContainer, PageHeader } from "@/core/ui";

// Titles of the pages whose areas have not arrived yet; the rest show their route name.
const placeholderTitles: Partial<Record<RouteKey, string>> = {
  Home: "tabs.home",
  Calendars: "tabs.calendars",
  Booking: "tabs.booking",
  Invitations: "invitations.nav",
  Assistants: "assistants.nav",
  Help: "help.nav",
  Settings: "settings.title",
  Login: "auth.login.title",
  Register: "auth.register.title",
  EmailVerification: "emailCode.title",
  PhoneVerification: "phone.title",
};

/** Stands in for a page until its area lands. */
export function RoutePlaceholder({ route, framed = true }: { route: RouteKey; framed?: boolean }) {
  const { t } = useTranslation();
  const key = placeholderTitles[route];
  const title = key ? t(key) : route;
  if (!framed) {
    return (
      <main className="flex min-h-screen items-center justify-center p-8" data-route={route}>
        <h1 className="text-2xl font-semibold">{title}</h1>
      </main>
    );
  }
  return (
    <PageContainer>
      <div data-route={route}>
        <PageHeader title={title} />
      </div>
    </PageContainer>
  );
}
