import { Button } from "@heroui/react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { signOut } from "@/core/session";
import { PendingContent } from "@/core/ui";
import { routePaths } from "@/core/shell";
import { useAppDispatch } from "@/core/store";

/** Signing out (always locally, whatever the service answers) and the way to account deletion. */
export function AccountActions({
  useBeforeSignOut = nothingBeforeSignOut,
}: {
  useBeforeSignOut?: () => () => void;
}) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const dispatch = useAppDispatch();
  const beforeSignOut = useBeforeSignOut();
  const [signingOut, setSigningOut] = useState(false);

  const signOutHere = async () => {
    setSigningOut(true);
    beforeSignOut();
    // The thunk ignores a failed logout request and ends the session here either way.
    await dispatch(signOut());
  };

  return (
    <div className="flex flex-col gap-3">
      <Button variant="danger" fullWidth isDisabled={signingOut} onPress={() => void signOutHere()}>
        <PendingContent pending={signingOut}>{t("home.logout")}</PendingContent>
      </Button>
      <Button variant="ghost" fullWidth onPress={() => void navigate(routePaths.DeleteAccount)}>
        {t("settings.delete")}
      </Button>
    </div>
  );
}

function nothingBeforeSignOut(): () => void {
  return noop;
}

function noop(): void {}
