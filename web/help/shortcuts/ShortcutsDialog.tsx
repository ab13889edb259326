import { Modal } from "@heroui/react";
import { useTranslation } from "react-i18next";
import { ShortcutList } from "./ShortcutList";

export interface ShortcutsDialogProps {
  isOpen: boolean;
  onClose: () => void;
}

export function ShortcutsDialog({ isOpen, onClose }: ShortcutsDialogProps) {
  const { t } = useTranslation();
  return (
    <Modal.Backdrop isOpen={isOpen} onOpenChange={(open) => !open && onClose()}>
      <Modal.Container size="md" scroll="inside">
        <Modal.Dialog>
          <Modal.CloseTrigger />
          <Modal.Header className="flex flex-col gap-1">
            <Modal.Heading>{t("shortcuts.title")}</Modal.Heading>
            <p className="text-sm text-muted">{t("shortcuts.hint")}</p>
          </Modal.Header>
          {/* Scrolls on small windows: reachable from the keyboard. */}
          <Modal.Body className="pb-4" tabIndex={0}>
            <ShortcutList />
          </Modal.Body>
        </Modal.Dialog>
      </Modal.Container>
    </Modal.Backdrop>
  );
}
