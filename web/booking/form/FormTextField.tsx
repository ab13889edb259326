import { Description, FieldError, Input, Label, TextArea, TextField } from "@heroui/react";
import type { InputHTMLAttributes } from "react";

export interface FormTextFieldProps {
  label: string;
  value: string;
  onChange: (text: string) => void;
  /** The service's or the form's message; the field shows as invalid while there is one. */
  error?: string | undefined;
  /** A hint under the field. */
  description?: string | undefined;
  /** The hint turns into the danger colour (a rule the form checks itself). */
  descriptionInvalid?: boolean;
  maxLength?: number;
  placeholder?: string | undefined;
  isRequired?: boolean;
  multiline?: boolean;
  type?: "text" | "time" | "date";
  className?: string;
  inputProps?: Omit<InputHTMLAttributes<HTMLInputElement>, "value" | "onChange" | "type">;
}

/** A labelled text field of the booking forms with its hint and error. */
export function FormTextField(props: FormTextFieldProps) {
  const invalid = props.error !== undefined || props.descriptionInvalid === true;
  return (
    <TextField
      value={props.value}
      onChange={props.onChange}
      isInvalid={invalid}
      isRequired={props.isRequired ?? false}
      validationBehavior="aria"
      type={props.type ?? "text"}
      className={props.className}
      fullWidth={props.className === undefined}
    >
      <Label>{props.label}</Label>
      {props.multiline ? (
        <TextArea maxLength={props.maxLength} placeholder={props.placeholder} rows={3} />
      ) : (
        <Input maxLength={props.maxLength} placeholder={props.placeholder} {...props.inputProps} />
      )}
      {props.description !== undefined && (
        <Description className={props.descriptionInvalid ? "text-danger" : undefined}>
          {props.description}
        </Description>
      )}
      <FieldError>{props.error}</FieldError>
    </TextField>
  );
}
