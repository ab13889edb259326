import { Label, Radio, RadioGroup } from "@heroui/react";

/** An account's colour as a small round dot. */
export function AccountDot({ color }: { color: string }) {
  return (
    <span
      aria-hidden
      className="inline-block size-3 shrink-0 rounded-full"
      style={{ backgroundColor: color }}
    />
  );
}

export interface AccountChoiceProps {
  label: string;
  accounts: readonly { id: number; email: string; color: string }[];
  chosenId: number | null;
  onChoose: (id: number) => void;
}

/** One pill per account, with its colour and e-mail; exactly one is chosen. */
export function AccountChoice({ label, accounts, chosenId, onChoose }: AccountChoiceProps) {
  return (
    <RadioGroup
      value={chosenId === null ? null : String(chosenId)}
      onChange={(id) => onChoose(Number(id))}
      orientation="horizontal"
    >
      <Label>{label}</Label>
      <div className="flex flex-wrap gap-2">
        {accounts.map((a) => (
          <Radio
            key={a.id}
            value={String(a.id)}
            className="rounded-full border border-separator px-3 py-1 data-[selected=true]:border-accent"
          >
            <Radio.Control className="sr-only">
              <Radio.Indicator />
            </Radio.Control>
            <Radio.Content className="flex items-center gap-2 text-sm">
              <AccountDot color={a.color} />
              {a.email}
            </Radio.Content>
          </Radio>
        ))}
      </div>
    </RadioGroup>
  );
}
