import { useCallback, useEffect, useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { authApi } from "@/accounts/api";
import { deviceName } from "@/core/format";
import { selectUser, useAppDispatch, useAppSelector } from "@/core/store";
import { useToast } from "@/core/toast";
import { biometricBridge, isBiometricError, type BiometricPrompt } from "./biometricBridge";
import { biometricDisabled, biometricEnabled, selectBiometric } from "./biometricSlice";
import { signInFailure } from "./signInFailure";

export interface BiometricSignIn {
  isAvailable: boolean;
  isBusy: boolean;
  isEnabled: boolean;
  email: string | null;
  enable: () => Promise<void>;
  disable: () => Promise<void>;
  signIn: () => Promise<void>;
}

/** The default texts of a verification. */
export function useBiometricPrompt(subtitleKey = "biometric.promptSubtitle"): BiometricPrompt {
  const { t } = useTranslation();
  return useMemo(
    () => ({ title: t("biometric.promptTitle"), subtitle: t(subtitleKey), cancel: t("biometric.cancel") }),
    [t, subtitleKey],
  );
}

/** Forgets the enrolment on this computer: the host's entry (its failure ignored), then the store's. */
export function useForgetBiometric(): () => Promise<void> {
  const dispatch = useAppDispatch();
  return useCallback(async () => {
    try {
      await biometricBridge.clear();
    } catch {
      // The store keeps no enrolment either way; a stale entry is refused by the service later.
    }
    dispatch(biometricDisabled());
  }, [dispatch]);
}

/**
 * Switching biometric sign-in on and off for this computer, and signing in with it. Requests that carry the
 * secret are not kept in the API cache, and the secret never reaches a toast or an error text.
 */
export function useBiometricSignIn(): BiometricSignIn {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const toast = useToast();
  const user = useAppSelector(selectUser);
  const { credentialId, email } = useAppSelector(selectBiometric);
  const prompt = useBiometricPrompt();
  const forget = useForgetBiometric();
  const [isAvailable, setAvailable] = useState(false);
  const [isBusy, setBusy] = useState(false);

  useEffect(() => {
    let live = true;
    biometricBridge.isAvailable().then(
      (available) => live && setAvailable(available),
      () => live && setAvailable(false),
    );
    return () => {
      live = false;
    };
  }, []);

  const danger = useCallback((label: string) => toast.show({ label, variant: "danger" }), [toast]);

  const enable = useCallback(async () => {
    if (!user) return;
    setBusy(true);
    let issuedId: number | null = null;
    try {
      const issued = await dispatch(
        authApi.endpoints.enableBiometric.initiate({ device_name: deviceName() }, { track: false }),
      ).unwrap();
      issuedId = issued.credential_id;
      await biometricBridge.save({ id: issued.credential_id, secret: issued.secret }, prompt);
      dispatch(biometricEnabled({ credentialId: issued.credential_id, email: user.email }));
      toast.show({ label: t("biometric.enabled"), variant: "success" });
    } catch (error) {
      if (issuedId !== null) {
        await dispatch(authApi.endpoints.disableBiometric.initiate(issuedId, { track: false }))
          .unwrap()
          .catch(() => undefined);
      }
      if (!isBiometricError(error, "canceled")) danger(t("biometric.enableFailed"));
    } finally {
      setBusy(false);
    }
  }, [danger, dispatch, prompt, t, toast, user]);

  const disable = useCallback(async () => {
    setBusy(true);
    try {
      if (credentialId !== null) {
        await dispatch(authApi.endpoints.disableBiometric.initiate(credentialId, { track: false }))
          .unwrap()
          .catch(() => undefined);
      }
      await forget();
    } finally {
      setBusy(false);
    }
  }, [credentialId, dispatch, forget]);

  const signIn = useCallback(async () => {
    setBusy(true);
    try {
      const credential = await biometricBridge.read(prompt);
      await dispatch(
        authApi.endpoints.biometricLogin.initiate(
          { credential_id: credential.id, device_name: deviceName(), secret: credential.secret },
          { track: false },
        ),
      ).unwrap();
    } catch (error) {
      const failure = signInFailure(error);
      if (failure === "network") danger(t("common.networkError"));
      else if (failure === "unavailable") danger(t("biometric.unavailable"));
      else if (failure === "passing") danger(t("biometric.tryAgain"));
      else if (failure === "refused") {
        await forget();
        danger(t("biometric.expired"));
      }
    } finally {
      setBusy(false);
    }
  }, [danger, dispatch, forget, prompt, t]);

  return { isAvailable, isBusy, isEnabled: credentialId !== null, email, enable, disable, signIn };
}
