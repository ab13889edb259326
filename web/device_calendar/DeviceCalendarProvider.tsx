// Hands the accounts page this computer's pieces (connect button, forced sync, forget) and runs the
// upload loop while a user is signed in.
import { Button, Spinner } from "@heroui/react";
import { useEffect, useMemo, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useApiErrorToaster } from "@/core/api";
import { CalendarAnimatedIcon } from "@/core/ui";
import { selectIsAuthenticated, useAppDispatch, useAppSelector } from "@/core/store";
import { useToast } from "@/core/toast";
import {
  DeviceCalendarContext,
  type ConnectComputerButtonProps,
  type DeviceCalendarSeam,
} from "@/accounts/ui";
import { useCalendarAccountsQuery } from "@/accounts";
import { forgetDeviceSync, isThisDevice } from "./sync/deviceSync";
import { connectThisComputer, startDeviceCalendarSync, syncDeviceCalendar } from "./sync/liveSync";
import { deviceCalendarSupported, withdrawDeviceCalendarAccess } from "./sync/native";

/** Connects this computer; shown only until one of the loaded accounts is this computer's. */
export function ConnectComputerButton({ isDisabled }: ConnectComputerButtonProps) {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const toast = useToast();
  const showError = useApiErrorToaster();
  const accounts = useCalendarAccountsQuery();
  const [connecting, setConnecting] = useState(false);
  if (accounts.data?.some(isThisDevice)) return null;

  const connect = async () => {
    setConnecting(true);
    try {
      const connected = await connectThisComputer(dispatch);
      if (connected) toast.show({ label: t("accounts.computerConnected"), variant: "success" });
      else toast.show({ label: t("accounts.computerPermissionDenied"), variant: "danger" });
    } catch (error) {
      showError(error);
    } finally {
      setConnecting(false);
    }
  };

  return (
    <Button
      fullWidth
      size="lg"
      variant="outline"
      isPending={connecting}
      isDisabled={isDisabled || connecting}
      onPress={() => void connect()}
    >
      {connecting ? <Spinner size="sm" /> : <CalendarAnimatedIcon />}
      {t("accounts.connectComputer")}
    </Button>
  );
}

/** The uploads run only in the main window, and only while someone is signed in. */
function useDeviceCalendarLoop(): void {
  const dispatch = useAppDispatch();
  const signedIn = useAppSelector(selectIsAuthenticated);
  useEffect(() => (signedIn ? startDeviceCalendarSync(dispatch) : undefined), [signedIn, dispatch]);
}

export function DeviceCalendarProvider({ children }: { children: ReactNode }) {
  const dispatch = useAppDispatch();
  useDeviceCalendarLoop();
  const seam = useMemo<DeviceCalendarSeam>(
    () => ({
      isThisDevice,
      syncThisDevice: () => syncDeviceCalendar(dispatch, true),
      forgetDeviceSync,
      withdrawThisDevice: withdrawDeviceCalendarAccess,
      ConnectComputerButton: deviceCalendarSupported ? ConnectComputerButton : null,
    }),
    [dispatch],
  );
  return <DeviceCalendarContext.Provider value={seam}>{children}</DeviceCalendarContext.Provider>;
}
