import { lazyPage } from "@/core/ui";
export { AuthTextField } from "./AuthTextField";
export { GoogleMark, MicrosoftMark } from "./icons";

// Route pages load when first shown.
export const LoginPage = lazyPage(() => import("./LoginPage"), "LoginPage");
export const PasswordPage = lazyPage(() => import("./PasswordPage"), "PasswordPage");
export const RegisterPage = lazyPage(() => import("./RegisterPage"), "RegisterPage");
export const EmailVerificationRoute = lazyPage(
  () => import("./verificationRoutes"),
  "EmailVerificationRoute",
);
export const PhoneVerificationRoute = lazyPage(
  () => import("./verificationRoutes"),
  "PhoneVerificationRoute",
);
