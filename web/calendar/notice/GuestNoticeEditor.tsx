import { Label, Switch, TextArea, TextField } from "@heroui/react";
import { useTranslation } from "react-i18next";
import type { Provider } from "@/calendar/model/records";
import { noticeMessageLimit } from "./rules";

export interface GuestNoticeEditorProps {
  notify: boolean;
  message: string;
  onNotifyChange: (notify: boolean) => void;
  onMessageChange: (message: string) => void;
  provider: Provider | string;
}

function silentHintKey(provider: string): string {
  if (provider === "microsoft") return "events.notice.outlookAlwaysNotifies";
  if (provider === "icloud") return "events.notice.icloudAlwaysNotifies";
  return "events.notice.silentHint";
}

/** Whether the guests hear about a change, and what the user tells them. */
export function GuestNoticeEditor({
  notify,
  message,
  onNotifyChange,
  onMessageChange,
  provider,
}: GuestNoticeEditorProps) {
  const { t } = useTranslation();
  return (
    <div className="flex flex-col gap-3">
      <div className="flex items-start justify-between gap-3">
        <div className="flex flex-col">
          <span className="text-sm font-medium">{t("events.notice.notifyGuests")}</span>
          <span className="text-xs text-muted">
            {notify ? t("events.notice.notifyHint") : t(silentHintKey(provider))}
          </span>
        </div>
        <Switch aria-label={t("events.notice.notifyGuests")} isSelected={notify} onChange={onNotifyChange}>
          <Switch.Content aria-label={t("events.notice.notifyGuests")}>
            <Switch.Control>
              <Switch.Thumb />
            </Switch.Control>
          </Switch.Content>
        </Switch>
      </div>
      {notify && (
        <TextField value={message} onChange={(text) => onMessageChange(text.slice(0, noticeMessageLimit))}>
          <Label>{t("events.notice.message")}</Label>
          <TextArea
            placeholder={t("events.notice.messagePlaceholder")}
            maxLength={noticeMessageLimit}
            rows={3}
          />
        </TextField>
      )}
    </div>
  );
}
