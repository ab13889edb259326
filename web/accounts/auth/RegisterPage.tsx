import { zodResolver } from "@hookform/resolvers/zod";
import { useEffect, useState } from "react";
import { useForm } from "react-hook-form";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { AuthEntryPage } from "./AuthEntryPage";
import { AuthTextField } from "./AuthTextField";
import { clearRegistrationDraft, holdRegistration, registrationDraft } from "./pendingRegistration";
import { registerSchema, type RegisterInput, type RegisterValues } from "./schemas";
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
    <AuthEntryPage
      title={t("auth.register.title")}
      subtitle={t("auth.register.subtitle")}
      switchTo={{ prompt: t("auth.register.hasAccount"), to: "/login", label: t("auth.register.toLogin") }}
      onSubmit={submit}
      submitLabel={t("auth.register.next")}
      social={social}
      socialIntent="register"
    >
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
    </AuthEntryPage>
  );
}
