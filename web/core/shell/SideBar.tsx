import type { ComponentType, ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { Link, useLocation } from "react-router";
import { appConfig } from "@/core/config";
import { AppLogo, HelpAnimatedIcon, MessageCircleAnimatedIcon, UsersAnimatedIcon } from "@/core/ui";
import { isTabActive, navigationTabs } from "./navigation";
import { routePaths } from "./routes";

function NavLink({
  to,
  active,
  Icon,
  indent,
  children,
}: {
  to: string;
  active: boolean;
  Icon?: ComponentType<{ className?: string }>;
  indent?: boolean;
  children: ReactNode;
}) {
  return (
    <Link
      to={to}
      aria-current={active ? "page" : undefined}
      className={`flex items-center gap-3 rounded-lg px-3 py-2 text-sm ${indent ? "ml-8" : ""} ${
        active ? "bg-default font-medium text-foreground" : "text-foreground/75 hover:bg-default/60"
      }`}
    >
      {Icon && <Icon />}
      {children}
    </Link>
  );
}

export function SideBar({ readyInvitations }: { readyInvitations: number }) {
  const { t } = useTranslation();
  const { pathname } = useLocation();
  return (
    <nav className="flex w-56 shrink-0 flex-col gap-1 border-r border-border p-3">
      <div className="mb-4 flex items-center gap-2 px-2 pt-1">
        <AppLogo />
        <span className="text-lg font-semibold">{appConfig.appName}</span>
      </div>
      {navigationTabs.map((tab) => (
        <div key={tab.to} className="flex flex-col gap-1">
          <NavLink to={tab.to} active={isTabActive(tab.to, pathname)} Icon={tab.Icon}>
            {t(tab.labelKey)}
          </NavLink>
          {tab.to === routePaths.Booking && (
            <NavLink
              to={routePaths.Invitations}
              active={isTabActive(routePaths.Invitations, pathname)}
              Icon={UsersAnimatedIcon}
              indent
            >
              <span className="flex-1">{t("invitations.nav")}</span>
              {readyInvitations > 0 && (
                <span
                  className="flex size-5 items-center justify-center rounded-full bg-accent text-xs text-accent-foreground"
                  aria-label={t("invitations.readyCount", { count: readyInvitations })}
                >
                  {readyInvitations}
                </span>
              )}
            </NavLink>
          )}
        </div>
      ))}
      <div className="mt-auto flex flex-col gap-1">
        <NavLink
          to={routePaths.Assistants}
          active={isTabActive(routePaths.Assistants, pathname)}
          Icon={MessageCircleAnimatedIcon}
        >
          {t("assistants.nav")}
        </NavLink>
        <NavLink to={routePaths.Help} active={isTabActive(routePaths.Help, pathname)} Icon={HelpAnimatedIcon}>
          {t("help.nav")}
        </NavLink>
      </div>
    </nav>
  );
}
