import { Input, Label, TextField } from "@heroui/react";
import { useRef } from "react";
import { completeGuestText } from "@/calendar/model/guests";
import { GuestSuggestions } from "./GuestSuggestions";
import { readGuestField } from "./save";

export interface GuestsFieldProps {
  label: string;
  placeholder: string;
  text: string;
  onChange: (text: string) => void;
  /** The text under the field naming the invalid addresses (all but the one being typed). */
  invalidMessage: (emails: string) => string;
  /** Another problem of the guests, shown under the field. */
  problem?: string | null;
  isRequired?: boolean;
  isDisabled?: boolean;
}

/** Guest addresses typed as free text, with the contacts that match the one being typed. */
export function GuestsField({
  label,
  placeholder,
  text,
  onChange,
  invalidMessage,
  problem = null,
  isRequired = false,
  isDisabled = false,
}: GuestsFieldProps) {
  const input = useRef<HTMLInputElement>(null);
  const { reported } = readGuestField(text);
  return (
    <div className="flex flex-col gap-2">
      <TextField
        value={text}
        onChange={onChange}
        isRequired={isRequired}
        isInvalid={reported.length > 0 || problem !== null}
        isDisabled={isDisabled}
      >
        <Label>{label}</Label>
        <Input
          ref={input}
          inputMode="email"
          autoCapitalize="none"
          autoComplete="email"
          placeholder={placeholder}
        />
        {reported.length > 0 && (
          <p className="text-xs text-danger" role="alert">
            {invalidMessage(reported.join(", "))}
          </p>
        )}
        {problem !== null && (
          <p className="text-xs text-danger" role="alert">
            {problem}
          </p>
        )}
      </TextField>
      <GuestSuggestions
        text={text}
        onPick={(email) => {
          onChange(completeGuestText(text, email));
          // the list goes away with the picked address: typing goes on in the field
          input.current?.focus();
        }}
      />
    </div>
  );
}
