import { zodResolver } from "@hookform/resolvers/zod";
import { useForm } from "react-hook-form";
import { useTranslation } from "react-i18next";
import { BiometricSignInButton } from "@/accounts/biometric/ui";
import { useApiErrorToaster } from "@/core/api";
import { deviceName } from "@/core/format";
import { AuthEntryPage } from "./AuthEntryPage";
import { AuthTextField } from "./AuthTextField";
import { useLoginMutation } from "@/accounts/api";
import { loginSchema, type LoginValues } from "./schemas";
import { useSocialAuthStart } from "./social/useSocialAuthStart";

const loginFields = ["email", "password"] as const;

/** Sign-in by e-mail and password; success switches the route tree, so the page never navigates itself. */
export function LoginPage() {
  const { t } = useTranslation();
  const [login, { isLoading }] = useLoginMutation();
  const social = useSocialAuthStart("signin");
  const { control, handleSubmit, setError } = useForm<LoginValues>({
    resolver: zodResolver(loginSchema),
    defaultValues: { email: "", password: "" },
  });
  const showError = useApiErrorToaster<LoginValues>(loginFields, setError);

  const submit = handleSubmit(async (values) => {
    try {
      await login({ ...values, device_name: deviceName() }).unwrap();
    } catch (error) {
      showError(error);
    }
  });

  return (
    <AuthEntryPage
      title={t("auth.login.title")}
      subtitle={t("auth.login.subtitle")}
      switchTo={{ prompt: t("auth.login.noAccount"), to: "/register", label: t("auth.login.toRegister") }}
      onSubmit={submit}
      submitLabel={t("auth.login.submit")}
      pending={isLoading}
      social={social}
      socialIntent="login"
      belowForm={<BiometricSignInButton />}
    >
      <AuthTextField
        control={control}
        name="email"
        label={t("auth.fields.email")}
        type="email"
        autoComplete="email"
        autoFocus
        placeholder={t("auth.fields.emailPlaceholder")}
      />
      <AuthTextField
        control={control}
        name="password"
        label={t("auth.fields.password")}
        secret
        autoComplete="current-password"
        placeholder={t("auth.fields.passwordPlaceholder")}
      />
    </AuthEntryPage>
  );
}
