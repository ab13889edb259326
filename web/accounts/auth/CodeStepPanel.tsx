import { Button, Spinner } from "@heroui/react";
import { useTranslation } from "react-i18next";
import { formatNumber } from "@/core/time";
import { CodeInput } from "./CodeInput";
import { canResend, type CodeStepState } from "./codeStep";

export interface CodeStepPanelProps {
  state: CodeStepState;
  /** Catalogue section of the step's texts: "emailCode" or "phone". */
  section: "emailCode" | "phone";
  onCodeChange: (code: string) => void;
  onResend: () => void;
  changeLabel: string;
  onChangeTarget: () => void;
}

/** The code input, the resend button with its wait, and the way back to change the address or number. */
export function CodeStepPanel(props: CodeStepPanelProps) {
  const { t } = useTranslation();
  const { state, section } = props;
  const resendLabel =
    state.countdown > 0
      ? t(`${section}.resendIn`, { seconds: formatNumber(state.countdown) })
      : t(`${section}.resend`);
  return (
    <div className="flex flex-col gap-4">
      <CodeInput
        label={t(`${section}.codeLabel`)}
        value={state.code}
        onChange={props.onCodeChange}
        isDisabled={state.submitting}
        error={state.codeError}
      />
      {state.submitting && (
        <div className="flex justify-center">
          <Spinner size="sm" />
        </div>
      )}
      <Button fullWidth variant="ghost" isDisabled={!canResend(state)} onPress={props.onResend}>
        {resendLabel}
      </Button>
      <Button fullWidth variant="tertiary" onPress={props.onChangeTarget}>
        {props.changeLabel}
      </Button>
    </div>
  );
}
