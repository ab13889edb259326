import { Button, Spinner } from "@heroui/react";
import type { FormEventHandler, ReactNode } from "react";

export interface AuthFormProps {
  onSubmit: FormEventHandler<HTMLFormElement>;
  submitLabel: string;
  /** A request is running: the button turns busy and takes no second press. */
  pending?: boolean;
  /** Blocked for another reason, such as a browser sign-in being opened. */
  isDisabled?: boolean;
  children: ReactNode;
}

/** A sign-in page's form: its fields, checked by the page rather than the browser, then the full-width submit. */
export function AuthForm({
  onSubmit,
  submitLabel,
  pending = false,
  isDisabled = false,
  children,
}: AuthFormProps) {
  return (
    <form className="flex flex-col gap-4" noValidate onSubmit={onSubmit}>
      {children}
      <Button type="submit" fullWidth size="lg" isDisabled={pending || isDisabled}>
        {pending && <Spinner size="sm" />}
        {submitLabel}
      </Button>
    </form>
  );
}
