import { Button } from "@heroui/react";
import { useEffect } from "react";
import { useTranslation } from "react-i18next";
import { useStore } from "react-redux";
import { useAppDispatch, useAppSelector } from "@/core/store/hooks";
import {
  selectServiceUnreachable,
  selectSessionEnded,
  selectSignInNotKeptShown,
  sessionEndedSeen,
  signInNotKeptSeen,
  type NoticesState,
} from "@/core/store/noticesSlice";
import { useToast } from "@/core/toast";

/** The signed-in frame's notices above the page: the service out of reach, a sign-in not kept. */
export function FrameNotices() {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const unreachable = useAppSelector(selectServiceUnreachable);
  const notKept = useAppSelector(selectSignInNotKeptShown);
  return (
    <>
      {notKept && (
        <section
          aria-labelledby="sign-in-not-kept"
          data-notice="sign-in-not-kept"
          className="flex flex-wrap items-start gap-3 border-b border-warning bg-warning-soft px-4 py-3 text-sm text-warning-soft-foreground"
        >
          <div className="min-w-0 flex-1">
            <h2 id="sign-in-not-kept" className="font-semibold">
              {t("notices.signInNotKept.title")}
            </h2>
            <p>{t("notices.signInNotKept.description")}</p>
          </div>
          <Button size="sm" variant="secondary" onPress={() => dispatch(signInNotKeptSeen())}>
            {t("notices.signInNotKept.dismiss")}
          </Button>
        </section>
      )}
      {/* Always in the page, so a screen reader hears the line when it appears. */}
      <div
        role="status"
        data-notice="service-unreachable"
        className={unreachable ? "px-4 py-1 text-sm text-muted" : "sr-only"}
      >
        {unreachable ? t("notices.serviceUnreachable") : ""}
      </div>
    </>
  );
}

/** Signed out by the service (a 401): one toast says why, on the sign-in page it drops to. */
export function SessionEndedNotice() {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const store = useStore<{ notices: NoticesState }>();
  const toast = useToast();
  const ended = useAppSelector(selectSessionEnded);
  useEffect(() => {
    // Read from the store, not the render: an effect run twice over one render must toast once.
    if (!selectSessionEnded(store.getState())) return;
    dispatch(sessionEndedSeen());
    toast.show({ label: t("notices.sessionEnded"), variant: "warning" });
  }, [ended, dispatch, store, t, toast]);
  return null;
}
