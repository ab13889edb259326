import { Button, Card, Input, Label, TextField } from "@heroui/react";
import { useState, type FormEvent, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { authApi, useSendDeletionCodeMutation } from "@/accounts/api";
import { useApiErrorToaster } from "@/core/api";
import { PageContainer, PendingContent } from "@/core/ui";
import { biometricDisabled, selectIsBiometricEnabled } from "@/accounts/biometric/biometricSlice";
import { selectUser, signedOut, useAppDispatch, useAppSelector } from "@/core/store";
import { useToast } from "@/core/toast";
import { biometricBridge, isBiometricError, useBiometricPrompt } from "@/accounts/biometric";
import {
  deletionCodeInput,
  deletionCodeLength,
  deletionSteps,
  isCompleteDeletionCode,
  type DeletionProof,
  type DeletionStep,
} from "./deletionProof";

function WarningCard({ children }: { children: ReactNode }) {
  return (
    <Card className="border border-danger bg-danger/10 p-4">
      <p className="text-sm whitespace-pre-line">{children}</p>
    </Card>
  );
}

/**
 * Deleting the account in three steps: what is lost, a proof that the holder is present (the biometric
 * check or an e-mailed code), a last confirmation. A refused deletion goes back to the proof.
 */
export function DeleteAccountPage() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const dispatch = useAppDispatch();
  const toast = useToast();
  const showError = useApiErrorToaster();
  const user = useAppSelector(selectUser);
  const enrolled = useAppSelector(selectIsBiometricEnabled);
  const prompt = useBiometricPrompt("deleteAccount.fingerprintPrompt");
  const [sendCode, { isLoading: sending }] = useSendDeletionCodeMutation();
  const [step, setStep] = useState<DeletionStep>("info");
  const [proof, setProof] = useState<DeletionProof | null>(null);
  const [code, setCode] = useState("");
  const [codeSent, setCodeSent] = useState(false);
  const [deleting, setDeleting] = useState(false);
  const email = user?.email ?? "";
  const keep = () => void navigate(-1);

  const confirmWithReader = async () => {
    try {
      const credential = await biometricBridge.read(prompt);
      setProof({ biometric_credential_id: credential.id, biometric_secret: credential.secret });
      setStep("confirm");
    } catch (error) {
      if (!isBiometricError(error, "canceled"))
        toast.show({ label: t("biometric.unavailable"), variant: "danger" });
    }
  };

  const requestCode = async () => {
    try {
      await sendCode({}).unwrap();
      setCodeSent(true);
      toast.show({ label: t("deleteAccount.codeSentEmail", { email }), variant: "success" });
    } catch (error) {
      showError(error);
    }
  };

  const submitCode = (event: FormEvent) => {
    event.preventDefault();
    if (!isCompleteDeletionCode(code)) return;
    setProof({ code });
    setStep("confirm");
  };

  const deleteNow = async () => {
    if (!proof) return;
    setDeleting(true);
    try {
      // Not kept in the API cache: the body may carry the biometric secret.
      await dispatch(authApi.endpoints.deleteAccount.initiate(proof, { track: false })).unwrap();
      try {
        await biometricBridge.clear();
      } catch {
        // The account is gone; a stale entry on this computer is refused by the service.
      }
      dispatch(biometricDisabled());
      toast.show({ label: t("settings.deleted"), variant: "success" });
      dispatch(signedOut());
    } catch (error) {
      showError(error);
      setProof(null);
      setCode("");
      setStep("verify");
      setDeleting(false);
    }
  };

  return (
    <PageContainer>
      <div className="mx-auto flex w-full max-w-xl flex-col gap-5">
        <p className="text-sm text-muted">
          {t("deleteAccount.step", { current: deletionSteps.indexOf(step) + 1, total: deletionSteps.length })}
        </p>
        {step === "info" && (
          <>
            <h1 className="text-2xl font-semibold">{t("deleteAccount.title")}</h1>
            <p>{t("deleteAccount.intro")}</p>
            <ul className="flex flex-col gap-2">
              {(["account", "calendars", "devices", "settings"] as const).map((item) => (
                <li key={item} className="flex items-center gap-2">
                  <span aria-hidden="true" className="size-2 shrink-0 rounded-full bg-danger" />
                  {t(`deleteAccount.items.${item}`)}
                </li>
              ))}
            </ul>
            <WarningCard>{t("deleteAccount.irreversible")}</WarningCard>
            <div className="flex flex-col gap-2">
              <Button variant="danger-soft" fullWidth onPress={() => setStep("verify")}>
                {t("deleteAccount.continue")}
              </Button>
              <Button variant="ghost" fullWidth onPress={keep}>
                {t("deleteAccount.keep")}
              </Button>
            </div>
          </>
        )}
        {step === "verify" && (
          <>
            <h1 className="text-2xl font-semibold">{t("deleteAccount.verifyTitle")}</h1>
            <p>{t("deleteAccount.verifyIntro")}</p>
            {enrolled && (
              <Button variant="primary" fullWidth onPress={() => void confirmWithReader()}>
                {t("deleteAccount.useFingerprint")}
              </Button>
            )}
            <Button variant="secondary" fullWidth isDisabled={sending} onPress={() => void requestCode()}>
              <PendingContent pending={sending}>
                {codeSent ? t("deleteAccount.resendEmail") : t("deleteAccount.sendEmail")}
              </PendingContent>
            </Button>
            {codeSent && (
              <form className="flex flex-col gap-3" onSubmit={submitCode}>
                <TextField
                  value={code}
                  onChange={(text) => setCode(deletionCodeInput(text))}
                  isRequired
                  validationBehavior="aria"
                  fullWidth
                >
                  <Label>{t("deleteAccount.codeEmail", { email })}</Label>
                  <Input inputMode="numeric" autoComplete="one-time-code" maxLength={deletionCodeLength} />
                </TextField>
                <Button
                  type="submit"
                  variant="danger-soft"
                  fullWidth
                  isDisabled={!isCompleteDeletionCode(code)}
                >
                  {t("deleteAccount.continue")}
                </Button>
              </form>
            )}
            <Button variant="ghost" fullWidth onPress={keep}>
              {t("deleteAccount.keep")}
            </Button>
          </>
        )}
        {step === "confirm" && (
          <>
            <h1 className="text-2xl font-semibold">{t("deleteAccount.confirmTitle")}</h1>
            <WarningCard>{t("deleteAccount.irreversible")}</WarningCard>
            <p>{t("deleteAccount.confirmIntro", { email })}</p>
            <div className="flex flex-col gap-2">
              <Button
                variant="danger"
                fullWidth
                isDisabled={deleting || !proof}
                onPress={() => void deleteNow()}
              >
                <PendingContent pending={deleting}>{t("deleteAccount.delete")}</PendingContent>
              </Button>
              <Button variant="ghost" fullWidth isDisabled={deleting} onPress={keep}>
                {t("deleteAccount.keep")}
              </Button>
            </div>
          </>
        )}
      </div>
    </PageContainer>
  );
}
