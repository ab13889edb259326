import { useEffect } from "react";
import { useAppDispatch } from "@/core/store/hooks";
import type { AppDispatch } from "@/core/store/store";
import { restoreSession, type RestoreStart } from "./restoreSession";

const started = new WeakSet<AppDispatch>();

/**
 * Restores the stored session once per store. The bundle calls it before the first render, handing over
 * the token read it started before anything else, so the read and the session request run while React
 * draws; the hook covers a store nobody started.
 */
export function startSessionRestore(dispatch: AppDispatch, start?: RestoreStart): void {
  if (started.has(dispatch)) return;
  started.add(dispatch);
  void dispatch(restoreSession(start));
}

/** Restores the stored session once per window, also when a development double mount runs effects twice. */
export function useSessionRestore(): void {
  const dispatch = useAppDispatch();
  useEffect(() => startSessionRestore(dispatch), [dispatch]);
}
