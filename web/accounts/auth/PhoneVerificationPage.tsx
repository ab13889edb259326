import { Button, Label, ToggleButton, ToggleButtonGroup } from "@heroui/react";
import { zodResolver } from "@hookform/resolvers/zod";
import { useId, useState } from "react";
import { useController, useForm } from "react-hook-form";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { useApiErrorToaster } from "@/core/api";
import { deviceName } from "@/core/format";
import { AuthForm } from "./AuthForm";
import { AuthPageFrame } from "./AuthPageFrame";
import { AuthTextField } from "./AuthTextField";
import { CodeStepPanel } from "./CodeStepPanel";
import { useRegisterMutation, useSendPhoneCodeMutation, useSocialRegisterMutation } from "@/accounts/api";
import type { PendingRegistration } from "./pendingRegistration";
import { phoneChannels, phoneSchema, type PhoneChannel, type PhoneInput, type PhoneValues } from "./schemas";
import { useCodeStep } from "./useCodeStep";
import { useRegistrationCodeCheck } from "./useRegistrationCodeCheck";

const phoneFields = ["phone"] as const;

/** Confirms a registration with a code sent to a phone: first the number, then the six digits. */
export function PhoneVerificationPage({ registration }: { registration: PendingRegistration }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const channelLabelId = useId();
  const [sendPhoneCode] = useSendPhoneCodeMutation();
  const [register] = useRegisterMutation();
  const [socialRegister] = useSocialRegisterMutation();
  const [target, setTarget] = useState<PhoneValues | null>(null);
  const { control, handleSubmit, setError, formState } = useForm<PhoneInput, unknown, PhoneValues>({
    resolver: zodResolver(phoneSchema),
    defaultValues: { phone: "+52 ", channel: "sms" },
  });
  const { field: channelField } = useController({ control, name: "channel" });
  const showFieldError = useApiErrorToaster<PhoneInput>(phoneFields, setError);
  const showError = useApiErrorToaster();
  const { state, dispatch, send } = useCodeStep({
    send: () => (target ? sendPhoneCode(target).unwrap() : Promise.resolve()),
    onSendFailed: (error) => showError(error),
  });

  const submitPhone = handleSubmit(async (values) => {
    try {
      await sendPhoneCode(values).unwrap();
      setTarget(values);
      dispatch({ type: "reset" });
      dispatch({ type: "sendSucceeded" });
    } catch (error) {
      showFieldError(error);
    }
  });

  const createAccount = (phone: string, code: string) => {
    const confirmation = { device_name: deviceName(), phone, phone_code: code };
    if (registration.method === "password") {
      return register({
        ...confirmation,
        email: registration.email,
        name: registration.name,
        password: registration.password,
        password_confirmation: registration.password_confirmation,
      }).unwrap();
    }
    return socialRegister({
      ...confirmation,
      id_token: registration.idToken,
      provider: registration.provider,
    }).unwrap();
  };

  const onCodeChange = useRegistrationCodeCheck({
    registration,
    codeField: "phone_code",
    state,
    dispatch,
    createAccount: target ? (code) => createAccount(target.phone, code) : null,
  });

  const footer = (
    <Button variant="ghost" size="sm" onPress={() => navigate(-1)}>
      {t("phone.back")}
    </Button>
  );

  if (target) {
    return (
      <AuthPageFrame
        title={t("phone.codeTitle")}
        subtitle={t("phone.codeSubtitle", { phone: target.phone })}
        footer={footer}
      >
        <CodeStepPanel
          state={state}
          section="phone"
          onCodeChange={onCodeChange}
          onResend={() => void send()}
          changeLabel={t("phone.changeNumber")}
          onChangeTarget={() => {
            setTarget(null);
            dispatch({ type: "reset" });
          }}
        />
      </AuthPageFrame>
    );
  }

  return (
    <AuthPageFrame title={t("phone.title")} subtitle={t("phone.subtitle")} footer={footer}>
      <AuthForm onSubmit={submitPhone} submitLabel={t("phone.send")} isDisabled={formState.isSubmitting}>
        <AuthTextField
          control={control}
          name="phone"
          label={t("phone.label")}
          type="tel"
          autoComplete="tel"
          autoFocus
          placeholder="+52 55 1234 5678"
        />
        <div className="flex flex-col gap-2">
          <Label id={channelLabelId}>{t("phone.channel")}</Label>
          <ToggleButtonGroup
            aria-labelledby={channelLabelId}
            selectionMode="single"
            disallowEmptySelection
            selectedKeys={[channelField.value]}
            onSelectionChange={(keys) => {
              const [key] = [...keys];
              if (phoneChannels.includes(key as PhoneChannel)) channelField.onChange(key);
            }}
          >
            {phoneChannels.map((channel) => (
              <ToggleButton key={channel} id={channel}>
                {t(`phone.${channel}`)}
              </ToggleButton>
            ))}
          </ToggleButtonGroup>
        </div>
      </AuthForm>
    </AuthPageFrame>
  );
}
