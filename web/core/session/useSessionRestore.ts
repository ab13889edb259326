import { useEffect, useRef } from "react";
import { useAppDispatch } from "@/core/store/hooks";
import { restoreSession } from "./restoreSession";

/** Restores the stored session once per window, also when a development double mount runs effects twice. */
export function useSessionRestore(): void {
  const dispatch = useAppDispatch();
  const started = useRef(false);
  useEffect(() => {
    if (started.current) return;
    started.current = true;
    void dispatch(restoreSession());
  }, [dispatch]);
}
