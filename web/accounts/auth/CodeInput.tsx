import { InputOTP, Label, REGEXP_ONLY_DIGITS } from "@heroui/react";
import { useId } from "react";
import { codeLength } from "./codeStep";

export interface CodeInputProps {
  label: string;
  value: string;
  onChange: (code: string) => void;
  isDisabled: boolean;
  error: string | null;
}

/** Six digit slots in two groups of three; the page submits when the sixth digit arrives. */
export function CodeInput({ label, value, onChange, isDisabled, error }: CodeInputProps) {
  const labelId = useId();
  const errorId = useId();
  return (
    <div className="flex flex-col items-center gap-2">
      <Label id={labelId}>{label}</Label>
      <InputOTP
        maxLength={codeLength}
        pattern={REGEXP_ONLY_DIGITS}
        inputMode="numeric"
        autoComplete="one-time-code"
        autoFocus
        value={value}
        onChange={onChange}
        isDisabled={isDisabled}
        isInvalid={error !== null}
        aria-labelledby={labelId}
        aria-describedby={error !== null ? errorId : undefined}
        aria-invalid={error !== null}
      >
        <InputOTP.Group>
          {[0, 1, 2].map((index) => (
            <InputOTP.Slot key={index} index={index} />
          ))}
        </InputOTP.Group>
        <InputOTP.Separator />
        <InputOTP.Group>
          {[3, 4, 5].map((index) => (
            <InputOTP.Slot key={index} index={index} />
          ))}
        </InputOTP.Group>
      </InputOTP>
      {error !== null && (
        <p id={errorId} role="alert" className="text-center text-sm text-danger">
          {error}
        </p>
      )}
    </div>
  );
}
