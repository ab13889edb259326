import type { ComponentType } from "react";
import {
  EmailVerificationRoute,
  LoginPage,
  PasswordPage,
  PhoneVerificationRoute,
  RegisterPage,
} from "../../accounts/auth";
import type { RouteKey } from "./routes";

/**
 * A landed page carries its route key as the placeholders do, so the page a window shows can be told
 * from outside (browser and window tests). The wrapper takes no box of its own.
 */
function routed(route: RouteKey, Page: ComponentType): ComponentType {
  function RoutedPage() {
    return (
      <div data-route={route} className="contents">
        <Page />
      </div>
    );
  }
  RoutedPage.displayName = `Route(${route})`;
  return RoutedPage;
}

/**
 * The page component of each route. An area that lands adds its page here; routes without one show a
 * placeholder inside the shell.
 */
export const routePages: Partial<Record<RouteKey, ComponentType>> = {
  Login: routed("Login", LoginPage),
  Register: routed("Register", RegisterPage),
  EmailVerification: routed("EmailVerification", EmailVerificationRoute),
  PhoneVerification: routed("PhoneVerification", PhoneVerificationRoute),
  Password: routed("Password", PasswordPage),
};
