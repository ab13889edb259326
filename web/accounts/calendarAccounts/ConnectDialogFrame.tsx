import { Button, Modal } from "@heroui/react";
import type { FormEventHandler, ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { PendingContent } from "@/core/ui";

export interface ConnectDialogFrameProps {
  isOpen: boolean;
  onClose: () => void;
  title: string;
  formId: string;
  submitLabel: string;
  onSubmit: FormEventHandler<HTMLFormElement>;
  /** The connection request runs: nothing closes the dialog and neither button takes a press. */
  running: boolean;
  /** Shown between the heading and the form. */
  intro?: ReactNode;
  children: ReactNode;
}

/** A provider connection's modal: heading, the form's fields, then cancel and submit. */
export function ConnectDialogFrame(props: ConnectDialogFrameProps) {
  const { t } = useTranslation();
  const { running } = props;
  return (
    <Modal.Backdrop
      isOpen={props.isOpen}
      isDismissable={!running}
      isKeyboardDismissDisabled={running}
      onOpenChange={(open) => !open && !running && props.onClose()}
    >
      <Modal.Container>
        <Modal.Dialog>
          <Modal.Header>
            <Modal.Heading>{props.title}</Modal.Heading>
          </Modal.Header>
          <Modal.Body className="flex flex-col gap-4">
            {props.intro}
            <form id={props.formId} className="flex flex-col gap-4" noValidate onSubmit={props.onSubmit}>
              {props.children}
            </form>
          </Modal.Body>
          <Modal.Footer>
            <Button variant="tertiary" isDisabled={running} onPress={props.onClose}>
              {t("settings.cancel")}
            </Button>
            <Button type="submit" form={props.formId} isPending={running}>
              <PendingContent pending={running}>{props.submitLabel}</PendingContent>
            </Button>
          </Modal.Footer>
        </Modal.Dialog>
      </Modal.Container>
    </Modal.Backdrop>
  );
}
