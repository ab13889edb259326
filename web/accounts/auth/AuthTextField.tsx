import { Button, Description, FieldError, Input, InputGroup, Label, TextField } from "@heroui/react";
import { useState } from "react";
import { useController, type Control, type FieldValues, type Path } from "react-hook-form";
import { useTranslation } from "react-i18next";
import { VisibilityAnimatedIcon } from "@/core/ui";

export interface AuthTextFieldProps<T extends FieldValues> {
  control: Control<T>;
  name: Path<T>;
  label: string;
  /** Shown as dots until the user asks to see it. */
  secret?: boolean;
  type?: string;
  autoComplete?: string;
  autoFocus?: boolean;
  placeholder?: string;
  /** A hint under the field while it has no error. */
  description?: string;
}

/** One form field: label, input and error; rule messages are catalogue keys, server texts show as sent. */
export function AuthTextField<T extends FieldValues>(props: AuthTextFieldProps<T>) {
  const { t, i18n } = useTranslation();
  const { field, fieldState } = useController({ control: props.control, name: props.name });
  const [revealed, setRevealed] = useState(false);
  const message = fieldState.error?.message;
  const errorText = message ? (i18n.exists(message) ? t(message) : message) : undefined;
  const inputType = props.secret ? (revealed ? "text" : "password") : (props.type ?? "text");
  const inputProps = {
    ref: field.ref,
    placeholder: props.placeholder,
    autoComplete: props.autoComplete,
    autoFocus: props.autoFocus,
  };

  return (
    <TextField
      name={field.name}
      type={inputType}
      value={(field.value as string | undefined) ?? ""}
      onChange={field.onChange}
      onBlur={field.onBlur}
      isInvalid={errorText !== undefined}
      validationBehavior="aria"
      fullWidth
    >
      <Label>{props.label}</Label>
      {props.secret ? (
        <InputGroup fullWidth>
          <InputGroup.Input {...inputProps} />
          <InputGroup.Suffix>
            <Button
              isIconOnly
              size="sm"
              variant="ghost"
              aria-label={t(revealed ? "auth.fields.hidePassword" : "auth.fields.showPassword")}
              onPress={() => setRevealed((shown) => !shown)}
            >
              <VisibilityAnimatedIcon shown={revealed} />
            </Button>
          </InputGroup.Suffix>
        </InputGroup>
      ) : (
        <Input {...inputProps} />
      )}
      {errorText === undefined && props.description !== undefined && (
        <Description>{props.description}</Description>
      )}
      <FieldError>{errorText}</FieldError>
    </TextField>
  );
}
