import { Button, Modal } from "@heroui/react";
import { useEffect, useState } from "react";
import {
  buttonVariant,
  dismissButton,
  registerAlertDialogHost,
  type AlertButton,
  type AlertRequest,
} from "./alertDialog";

/** Mounted once by the main window's root. */
export function AlertDialogHost() {
  const [request, setRequest] = useState<AlertRequest | null>(null);

  useEffect(() => registerAlertDialogHost(setRequest), []);

  // Close first, so a button that asks a new question opens it over a closed dialog.
  const press = (button: AlertButton | undefined) => {
    setRequest(null);
    button?.onPress?.();
  };

  return (
    <Modal.Backdrop
      isOpen={request !== null}
      onOpenChange={(isOpen) => {
        if (!isOpen && request) press(dismissButton(request.buttons));
      }}
    >
      <Modal.Container>
        <Modal.Dialog role="alertdialog">
          {request && (
            <>
              <Modal.Header>
                <Modal.Heading>{request.title}</Modal.Heading>
              </Modal.Header>
              {request.message !== undefined && (
                <Modal.Body>
                  <p className="whitespace-pre-line">{request.message}</p>
                </Modal.Body>
              )}
              <Modal.Footer>
                {request.buttons.map((button, index) => (
                  <Button key={index} variant={buttonVariant(button.style)} onPress={() => press(button)}>
                    {button.text}
                  </Button>
                ))}
              </Modal.Footer>
            </>
          )}
        </Modal.Dialog>
      </Modal.Container>
    </Modal.Backdrop>
  );
}
