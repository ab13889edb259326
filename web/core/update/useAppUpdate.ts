import { useCallback, useEffect, useRef, useState } from "react";
import { checkForUpdate, installUpdate, updaterEnabled } from "./updater";

export interface AppUpdateState {
  /** The last check found an update: the update screen is shown. */
  required: boolean;
  /** An installation is running. */
  isStarting: boolean;
  /** Download progress in percent; null while unknown. */
  progress: number | null;
  /** The last installation failed. */
  failed: boolean;
  /** Starts the installation (again). */
  update: () => Promise<void>;
}

/**
 * The main window's update flow: a check at mount and on every focus of the window, one at a time; an
 * update found is installed at once. Every installation, from a check or from the button, goes through
 * one guard, so two never run together and a focus during one starts nothing.
 */
export function useAppUpdate(): AppUpdateState {
  const [required, setRequired] = useState(false);
  const [isStarting, setIsStarting] = useState(false);
  const [progress, setProgress] = useState<number | null>(null);
  const [failed, setFailed] = useState(false);
  const checking = useRef(false);
  const installing = useRef(false);

  const update = useCallback(async () => {
    if (installing.current) return;
    installing.current = true;
    setIsStarting(true);
    setFailed(false);
    setProgress(null);
    try {
      if ((await installUpdate(setProgress)) === "none") setRequired(false);
    } catch (error) {
      console.error("App update failed", error);
      setFailed(true);
    } finally {
      installing.current = false;
      setIsStarting(false);
    }
  }, []);

  const check = useCallback(async () => {
    if (!updaterEnabled() || checking.current || installing.current) return;
    checking.current = true;
    try {
      const available = (await checkForUpdate()) === "available";
      setRequired(available);
      if (available) await update();
    } catch (error) {
      console.error("App update check failed", error);
    } finally {
      checking.current = false;
    }
  }, [update]);

  useEffect(() => {
    const onFocus = () => void check();
    // The state changes only once the host has answered, never within this pass.
    // eslint-disable-next-line react-hooks/set-state-in-effect
    void check();
    window.addEventListener("focus", onFocus);
    return () => window.removeEventListener("focus", onFocus);
  }, [check]);

  return { required, isStarting, progress, failed, update };
}
