import { Button } from "@heroui/react";
import { zodResolver } from "@hookform/resolvers/zod";
import { useMemo } from "react";
import { useForm } from "react-hook-form";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { useApiErrorToaster } from "@/core/api";
import { selectUser, useAppSelector } from "@/core/store";
import { useToast } from "@/core/toast";
import { AuthForm } from "./AuthForm";
import { AuthPageFrame } from "./AuthPageFrame";
import { AuthTextField } from "./AuthTextField";
import { useUpdatePasswordMutation, type PasswordBody } from "@/accounts/api";
import { passwordChangeSchema, type PasswordChangeValues } from "./schemas";

const passwordFields = ["current_password", "password", "password_confirmation"] as const;

/** What the service receives: the current password only when the account has one. */
export function passwordChangeBody(values: PasswordChangeValues, hasPassword: boolean): PasswordBody {
  const body: PasswordBody = {
    password: values.password,
    password_confirmation: values.password_confirmation,
  };
  if (hasPassword) body.current_password = values.current_password ?? "";
  return body;
}

/** Creates a password for an account that has none, or changes it after asking for the current one. */
export function PasswordPage() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const toast = useToast();
  const hasPassword = useAppSelector(selectUser)?.has_password === true;
  const schema = useMemo(() => passwordChangeSchema(hasPassword), [hasPassword]);
  const [updatePassword, { isLoading }] = useUpdatePasswordMutation();
  const { control, handleSubmit, setError } = useForm<PasswordChangeValues>({
    resolver: zodResolver(schema),
    defaultValues: { current_password: "", password: "", password_confirmation: "" },
  });
  const showError = useApiErrorToaster<PasswordChangeValues>(passwordFields, setError);

  const submit = handleSubmit(async (values) => {
    try {
      await updatePassword(passwordChangeBody(values, hasPassword)).unwrap();
      toast.show({ label: t("password.saved"), variant: "success" });
      navigate(-1);
    } catch (error) {
      showError(error);
    }
  });

  return (
    <AuthPageFrame
      title={t(hasPassword ? "password.changeTitle" : "password.createTitle")}
      subtitle={t("password.subtitle")}
      footer={
        <Button variant="ghost" onPress={() => navigate(-1)}>
          {t("password.cancel")}
        </Button>
      }
    >
      <AuthForm onSubmit={submit} submitLabel={t("password.save")} pending={isLoading}>
        {hasPassword && (
          <AuthTextField
            control={control}
            name="current_password"
            label={t("password.current")}
            secret
            autoComplete="current-password"
            autoFocus
          />
        )}
        <AuthTextField
          control={control}
          name="password"
          label={t("password.new")}
          secret
          autoComplete="new-password"
          autoFocus={!hasPassword}
          placeholder={t("auth.fields.passwordPlaceholder")}
        />
        <AuthTextField
          control={control}
          name="password_confirmation"
          label={t("password.confirmation")}
          secret
          autoComplete="new-password"
        />
      </AuthForm>
    </AuthPageFrame>
  );
}
