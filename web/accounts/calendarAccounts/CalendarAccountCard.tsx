import { Button, Card, Chip } from "@heroui/react";
import { useId, useState } from "react";
import { useTranslation } from "react-i18next";
import { useApiErrorToaster } from "@/core/api";
import {
  useDisconnectCalendarAccountMutation,
  useSyncCalendarAccountMutation,
  useUpdateCalendarAccountColorMutation,
  type CalendarAccount,
} from "@/accounts/api";
import { formatMoment, providerDisplayName } from "@/core/format";
import { alertDialog } from "@/core/shell";
import { PendingContent } from "@/core/ui";
import { useToast } from "@/core/toast";
import { AccountCalendarsList } from "./AccountCalendarsList";
import { AccountColorPanel } from "./AccountColorPanel";
import { useDeviceCalendarSeam } from "./deviceSeam";
import { ICloudConnectDialog } from "./ICloudConnectDialog";
import { IcsConnectDialog } from "./IcsConnectDialog";
import { accountStatus } from "./model/status";
import { reconnectAction } from "./model/reconnect";
import { ProviderIcon } from "./ProviderIcon";
import type { ConnectProvider } from "./useConnectProvider";

export interface CalendarAccountCardProps {
  account: CalendarAccount;
  /** The page's one browser connection, shared so that only one starts at a time. */
  connection: ConnectProvider;
}

function StatusLine({ account }: { account: CalendarAccount }) {
  const { t } = useTranslation();
  const status = accountStatus(account);
  switch (status.kind) {
    case "feedStopped":
      return <span className="text-danger">{t("accounts.ics.stopped")}</span>;
    case "needsReconnect":
      return (
        <span className="text-danger">
          {t("accounts.needsReconnect", {
            provider: providerDisplayName(account.provider, t("accounts.phone")),
          })}
        </span>
      );
    case "syncedAt":
      return <>{t("accounts.syncedAt", { time: formatMoment(status.at) })}</>;
    case "syncing":
      return <>{t("accounts.syncing")}</>;
  }
}

export function CalendarAccountCard({ account, connection }: CalendarAccountCardProps) {
  const { t } = useTranslation();
  const toast = useToast();
  const device = useDeviceCalendarSeam();
  const showError = useApiErrorToaster();
  const panelId = useId();
  const calendarsId = useId();
  // The colour being chosen; it starts as the account's and survives closing the panel unsaved.
  const [color, setColor] = useState(account.color);
  const [panelOpen, setPanelOpen] = useState(false);
  const [calendarsOpen, setCalendarsOpen] = useState(false);
  const [dialog, setDialog] = useState<"icloud" | "ics" | null>(null);
  const [deviceSyncing, setDeviceSyncing] = useState(false);
  const [saveColor, colorRequest] = useUpdateCalendarAccountColorMutation();
  const [syncAccount, syncRequest] = useSyncCalendarAccountMutation();
  const [disconnect] = useDisconnectCalendarAccountMutation();
  const reconnect = reconnectAction(account);
  const thisDevice = device.isThisDevice(account);

  const save = () => {
    saveColor({ color, id: account.id })
      .unwrap()
      .then(() => setPanelOpen(false), showError);
  };

  const syncNow = async () => {
    if (account.provider === "device" && !thisDevice) {
      toast.show({ label: t("accounts.deviceSyncElsewhere") });
      return;
    }
    if (thisDevice) setDeviceSyncing(true);
    try {
      if (thisDevice) {
        await device.syncThisDevice();
        toast.show({ label: t("accounts.computerSynced"), variant: "success" });
      } else {
        await syncAccount(account.id).unwrap();
        toast.show({ label: t("accounts.syncStarted") });
      }
    } catch (error) {
      showError(error);
    } finally {
      setDeviceSyncing(false);
    }
  };

  const startReconnect = () => {
    if (reconnect.kind === "browser") void connection.connect(reconnect.provider);
    else if (reconnect.kind === "icloud" || reconnect.kind === "ics") setDialog(reconnect.kind);
  };

  const askDisconnect = () => {
    alertDialog.alert(
      t("accounts.disconnectTitle", { email: account.email }),
      t("accounts.disconnectMessage"),
      [
        { text: t("settings.cancel"), style: "cancel" },
        {
          text: t("accounts.disconnect"),
          style: "destructive",
          onPress: () => {
            disconnect(account.id)
              .unwrap()
              .then(() => thisDevice && device.forgetDeviceSync(account.id), showError);
          },
        },
      ],
    );
  };

  // Access withdrawn first: should the service then fail, nothing is read from the computer meanwhile.
  const askWithdraw = () => {
    alertDialog.alert(t("accounts.computerWithdrawTitle"), t("accounts.computerWithdrawMessage"), [
      { text: t("settings.cancel"), style: "cancel" },
      {
        text: t("accounts.computerWithdraw"),
        style: "destructive",
        onPress: () => {
          device
            .withdrawThisDevice()
            .then(() => disconnect(account.id).unwrap())
            .then(() => {
              device.forgetDeviceSync(account.id);
              toast.show({ label: t("accounts.computerWithdrawn"), variant: "success" });
            }, showError);
        },
      },
    ]);
  };

  const syncing = syncRequest.isLoading || deviceSyncing;
  const reconnecting = reconnect.kind === "browser" && connection.connecting === reconnect.provider;

  return (
    <Card className="flex flex-col gap-3 p-4" data-account={account.id}>
      <div className="flex items-center gap-3">
        <Button
          isIconOnly
          aria-label={t("accounts.changeColor")}
          aria-expanded={panelOpen}
          aria-controls={panelOpen ? panelId : undefined}
          className="size-10 min-w-10 shrink-0 rounded-full"
          style={{ backgroundColor: color }}
          onPress={() => setPanelOpen((open) => !open)}
        >
          <span className="flex size-7 items-center justify-center rounded-full bg-white text-black">
            <ProviderIcon provider={account.provider} />
          </span>
        </Button>
        <div className="flex min-w-0 flex-1 flex-col">
          <span className="truncate font-semibold">{account.email}</span>
          <span className="truncate text-sm text-muted">
            <StatusLine account={account} />
          </span>
        </div>
        {account.sync_error && (
          <Chip color="danger" size="sm">
            {t("accounts.reconnectChip")}
          </Chip>
        )}
      </div>

      {panelOpen && (
        <div id={panelId}>
          <AccountColorPanel
            color={color}
            onColorChange={setColor}
            onSave={save}
            saving={colorRequest.isLoading}
          />
        </div>
      )}

      {!account.sync_error && (
        <div className="flex flex-col gap-2">
          <Button
            size="sm"
            variant="ghost"
            className="self-start"
            aria-expanded={calendarsOpen}
            aria-controls={calendarsOpen ? calendarsId : undefined}
            onPress={() => setCalendarsOpen((open) => !open)}
          >
            {t("accounts.calendars")}
          </Button>
          {calendarsOpen && (
            <div id={calendarsId}>
              <AccountCalendarsList account={account} />
            </div>
          )}
        </div>
      )}

      <div className="flex flex-wrap gap-2">
        {account.sync_error && reconnect.kind !== "none" ? (
          <Button
            size="sm"
            isPending={reconnecting}
            isDisabled={connection.connecting !== null && !reconnecting}
            onPress={startReconnect}
          >
            <PendingContent pending={reconnecting}>{t("accounts.reconnect")}</PendingContent>
          </Button>
        ) : (
          <Button size="sm" variant="secondary" isDisabled={syncing} onPress={() => void syncNow()}>
            <PendingContent pending={syncing}>{t("accounts.syncNow")}</PendingContent>
          </Button>
        )}
        <Button size="sm" variant="danger-soft" onPress={askDisconnect}>
          {t("accounts.disconnect")}
        </Button>
        {thisDevice && (
          <Button size="sm" variant="ghost" onPress={askWithdraw}>
            {t("accounts.computerWithdraw")}
          </Button>
        )}
      </div>

      {account.provider === "icloud" && (
        <ICloudConnectDialog
          email={account.email}
          isOpen={dialog === "icloud"}
          onClose={() => setDialog(null)}
        />
      )}
      {account.provider === "ics" && (
        <IcsConnectDialog
          name={account.email}
          url=""
          isOpen={dialog === "ics"}
          onClose={() => setDialog(null)}
        />
      )}
    </Card>
  );
}
