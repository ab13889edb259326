import { Button, Spinner } from "@heroui/react";
import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { readAppVersion } from "./updater";

export interface UpdateScreenProps {
  failed: boolean;
  isStarting: boolean;
  onUpdate: () => void;
  progress: number | null;
}

/** The full-window screen shown while an update is required; it cannot be dismissed. */
export function UpdateScreen({ failed, isStarting, onUpdate, progress }: UpdateScreenProps) {
  const { t } = useTranslation();
  const [version, setVersion] = useState<string | null>(null);

  useEffect(() => {
    let live = true;
    readAppVersion().then(
      (read) => live && setVersion(read),
      () => {},
    );
    return () => {
      live = false;
    };
  }, []);

  return (
    <div
      role="dialog"
      aria-modal="true"
      aria-labelledby="app-update-title"
      className="fixed inset-0 z-[100] flex items-center justify-center bg-background p-6"
    >
      <div className="flex w-full max-w-sm flex-col items-center gap-4 text-center">
        <h1 id="app-update-title" className="text-2xl font-semibold">
          {t("appUpdate.title")}
        </h1>
        <p className="text-foreground">{t("appUpdate.description")}</p>
        <Button fullWidth size="lg" isDisabled={isStarting} onPress={onUpdate}>
          {isStarting && <Spinner size="sm" color="current" />}
          {t("appUpdate.update")}
        </Button>
        {isStarting && progress !== null && (
          <p aria-live="polite" className="text-sm">
            {t("appUpdate.downloading", { percent: progress })}
          </p>
        )}
        {failed && (
          <p role="alert" className="text-sm text-danger">
            {t("appUpdate.failed")}
          </p>
        )}
        {version !== null && <p className="text-sm text-muted">{t("appUpdate.installed", { version })}</p>}
      </div>
    </div>
  );
}
