import { Button } from "@heroui/react";
import { useEffect, useRef } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { useApiErrorToaster } from "@/core/api";
import { deviceName } from "@/core/format";
import { AuthPageFrame } from "./AuthPageFrame";
import { sendFailureGoesBack } from "./codeStep";
import { CodeStepPanel } from "./CodeStepPanel";
import { useRegisterMutation, useSendEmailCodeMutation } from "@/accounts/api";
import { keepFormAfterFailure, type PendingRegistration } from "./pendingRegistration";
import { useCodeStep } from "./useCodeStep";
import { useRegistrationCodeCheck } from "./useRegistrationCodeCheck";

export type PasswordRegistration = Extract<PendingRegistration, { method: "password" }>;

/** Sends the e-mail code when the page opens, then creates the account with the six digits. */
export function EmailVerificationPage({ registration }: { registration: PasswordRegistration }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const [sendEmailCode] = useSendEmailCodeMutation();
  const [register] = useRegisterMutation();
  const showError = useApiErrorToaster();
  const { state, dispatch, send } = useCodeStep({
    send: () => sendEmailCode({ email: registration.email }).unwrap(),
    onSendFailed: (error) => {
      if (!sendFailureGoesBack(showError(error))) return;
      keepFormAfterFailure(registration);
      navigate(-1);
    },
  });

  // Once per page instance, however often it renders; a new visit to the page sends a new code.
  const sent = useRef(false);
  useEffect(() => {
    if (sent.current) return;
    sent.current = true;
    void send();
  }, [send]);

  const onCodeChange = useRegistrationCodeCheck({
    registration,
    codeField: "email_code",
    state,
    dispatch,
    createAccount: (code) =>
      register({
        device_name: deviceName(),
        email: registration.email,
        email_code: code,
        name: registration.name,
        password: registration.password,
        password_confirmation: registration.password_confirmation,
      }).unwrap(),
  });

  return (
    <AuthPageFrame
      title={t("emailCode.title")}
      subtitle={t("emailCode.subtitle", { email: registration.email })}
      footer={
        <Button variant="ghost" size="sm" onPress={() => navigate(-1)}>
          {t("emailCode.back")}
        </Button>
      }
    >
      <CodeStepPanel
        state={state}
        section="emailCode"
        onCodeChange={onCodeChange}
        onResend={() => void send()}
        changeLabel={t("emailCode.changeEmail")}
        onChangeTarget={() => navigate(-1)}
      />
    </AuthPageFrame>
  );
}
