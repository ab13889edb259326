import { useState } from "react";
import { numberFromField } from "@/booking/model/bookingLink";
import { FormTextField } from "./FormTextField";

export interface NumberTextFieldProps {
  label: string;
  value: number | null;
  onChange: (value: number | null) => void;
  /** Any text but a whole number stores null (true), or leaves the value as it was (false). */
  nullable: boolean;
  description?: string | undefined;
  descriptionInvalid?: boolean;
  error?: string | undefined;
}

/** A number field that keeps the text the user types and stores only whole numbers. */
export function NumberTextField({ value, onChange, nullable, ...field }: NumberTextFieldProps) {
  const [text, setText] = useState(value === null ? "" : String(value));
  return (
    <FormTextField
      {...field}
      value={text}
      onChange={(typed) => {
        setText(typed);
        onChange(numberFromField(typed, value, nullable));
      }}
      inputProps={{ inputMode: "numeric" }}
    />
  );
}
