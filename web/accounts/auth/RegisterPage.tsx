import { Button } from "@heroui/react";
import { zodResolver } from "@hookform/resolvers/zod";
import { useEffect, useState } from "react";
import { useForm } from "react-hook-form";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { AuthLink } from "./AuthLink";
import { AuthPageFrame } from "./AuthPageFrame";
import { AuthTextField } from "./AuthTextField";
import { clearRegistrationDraft, holdRegistration, registrationDraft } from "./pendingRegistration";
import { registerSchema, type RegisterInput, type RegisterValues } from "./schemas";
import { SocialSignInButtons } from "./social/SocialSignInButtons";
import { useSocialAuthStart } from "./social/useSocialAuthStart";

/** The registration form; nothing is sent until the e-mail code step. */
export function RegisterPage() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const social = useSocialAuthStart("signup");
  const [draft] = useState(registrationDraft);
  useEffect(() => clearRegistrationDraft, []);
  const { control, handleSubmit } = useForm<RegisterInput, unknown, RegisterValues>({
    resolver: zodResolver(registerSchema),
    defaultValues: draft ?? { name: "", email: "", password: "", password_confirmation: "" },
  });

  const submit = handleSubmit((values) => {
    navigate("/email-verification", { state: holdRegistration({ method: "password", ...values }) });
  });

  return (
    <AuthPageFrame
      title={t("auth.register.title")}
      subtitle={t("auth.register.subtitle")}
      footer={
        <>
          <span>{t("auth.register.hasAccount")}</span>
          <AuthLink to="/login">{t("auth.register.toLogin")}</AuthLink>
        </>
      }
    >
      <form className="flex flex-col gap-4" noValidate onSubmit={submit}>
        <AuthTextField
          control={control}
          name="name"
          label={t("auth.fields.name")}
          autoComplete="name"
          autoFocus
          placeholder={t("auth.fields.namePlaceholder")}
        />
        <AuthTextField
          control={control}
          name="email"
          label={t("auth.fields.email")}
          type="email"
          autoComplete="email"
          placeholder={t("auth.fields.emailPlaceholder")}
        />
        <AuthTextField
          control={control}
          name="password"
          label={t("auth.fields.password")}
          secret
          autoComplete="new-password"
          placeholder={t("auth.fields.passwordPlaceholder")}
          description={t("auth.validation.passwordMin")}
        />
        <AuthTextField
          control={control}
          name="password_confirmation"
          label={t("auth.fields.passwordConfirmation")}
          secret
          autoComplete="new-password"
          placeholder={t("auth.fields.passwordConfirmationPlaceholder")}
        />
        <Button type="submit" fullWidth size="lg" isDisabled={social.busyProvider !== null}>
          {t("auth.register.next")}
        </Button>
      </form>
      <SocialSignInButtons busyProvider={social.busyProvider} intent="register" onPress={social.start} />
    </AuthPageFrame>
  );
}
