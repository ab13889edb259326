// Which of a file's events to open in the form.
import { Button, Modal } from "@heroui/react";
import { useTranslation } from "react-i18next";
import type { EventDraft } from "@/import/draft";
import { describeDraftTime } from "./describeDraftTime";

export interface ImportPickerProps {
  name: string;
  drafts: readonly EventDraft[];
  onChoose: (draft: EventDraft) => void;
  onClose: () => void;
}

export function ImportPicker({ name, drafts, onChoose, onClose }: ImportPickerProps) {
  const { t } = useTranslation();
  return (
    <Modal.Backdrop isOpen={drafts.length > 0} onOpenChange={(open) => !open && onClose()}>
      <Modal.Container size="md" scroll="inside">
        <Modal.Dialog>
          <Modal.CloseTrigger />
          <Modal.Header className="flex flex-col gap-1">
            <Modal.Heading>{t("integrations.picker.title")}</Modal.Heading>
            <p className="text-muted text-sm">
              {t("integrations.picker.description", { count: drafts.length, name })}
            </p>
          </Modal.Header>
          <Modal.Body>
            <ul className="flex flex-col gap-1" aria-label={t("integrations.picker.title")}>
              {drafts.map((draft, index) => {
                const when = describeDraftTime(draft);
                return (
                  <li key={index}>
                    <Button
                      variant="ghost"
                      className="h-auto w-full flex-col items-start gap-0 py-2 text-left"
                      onPress={() => onChoose(draft)}
                    >
                      <span className="font-medium">{draft.title || t("integrations.noTitle")}</span>
                      {when && <span className="text-muted text-xs">{when}</span>}
                    </Button>
                  </li>
                );
              })}
            </ul>
          </Modal.Body>
          <Modal.Footer>
            <Button variant="tertiary" onPress={onClose}>
              {t("settings.cancel")}
            </Button>
          </Modal.Footer>
        </Modal.Dialog>
      </Modal.Container>
    </Modal.Backdrop>
  );
}
