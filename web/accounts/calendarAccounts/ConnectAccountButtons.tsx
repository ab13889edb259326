import { Button, Spinner } from "@heroui/react";
import { useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { LinkAnimatedIcon } from "@/core/ui";
import type { OAuthProvider } from "@/accounts/api";
import { GoogleMark, MicrosoftMark } from "@/accounts/auth/ui";
import { useDeviceCalendarSeam } from "./deviceSeam";
import { ICloudConnectDialog } from "./ICloudConnectDialog";
import { IcsConnectDialog } from "./IcsConnectDialog";
import { AppleLogo } from "./ProviderIcon";
import { useConnectProvider, type ConnectProvider } from "./useConnectProvider";

const browserProviders: readonly { provider: OAuthProvider; label: string; mark: () => ReactNode }[] = [
  { provider: "google", label: "accounts.connectGoogle", mark: GoogleMark },
  { provider: "microsoft", label: "accounts.connectOutlook", mark: MicrosoftMark },
];

export interface ConnectAccountButtonsProps {
  /** A page that also offers reconnecting shares its browser connection; alone, the buttons keep their own. */
  connection?: ConnectProvider;
}

/** Every way to connect a calendar, one large button each. */
export function ConnectAccountButtons({ connection }: ConnectAccountButtonsProps) {
  const { t } = useTranslation();
  const own = useConnectProvider();
  const { connect, connecting } = connection ?? own;
  const { ConnectComputerButton } = useDeviceCalendarSeam();
  const [dialog, setDialog] = useState<"icloud" | "ics" | null>(null);
  const starting = connecting !== null;

  return (
    <div className="flex flex-col gap-3">
      {browserProviders.map(({ provider, label, mark: Mark }) => {
        const busy = connecting === provider;
        return (
          <Button
            key={provider}
            fullWidth
            size="lg"
            variant="outline"
            isPending={busy}
            isDisabled={starting && !busy}
            onPress={() => void connect(provider)}
          >
            {busy ? <Spinner size="sm" /> : <Mark />}
            {t(label)}
          </Button>
        );
      })}
      <Button fullWidth size="lg" variant="outline" isDisabled={starting} onPress={() => setDialog("icloud")}>
        <AppleLogo />
        {t("accounts.connectICloud")}
      </Button>
      <Button fullWidth size="lg" variant="outline" isDisabled={starting} onPress={() => setDialog("ics")}>
        <LinkAnimatedIcon />
        {t("accounts.connectIcs")}
      </Button>
      {ConnectComputerButton && <ConnectComputerButton isDisabled={starting} />}
      <ICloudConnectDialog isOpen={dialog === "icloud"} onClose={() => setDialog(null)} />
      <IcsConnectDialog isOpen={dialog === "ics"} onClose={() => setDialog(null)} />
    </div>
  );
}
