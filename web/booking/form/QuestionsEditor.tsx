import { Button, Card, Label, Switch } from "@heroui/react";
import { memo } from "react";
import { useTranslation } from "react-i18next";
import type { BookingQuestion } from "@/booking/api";
import { questionFieldError, type FieldErrors } from "@/booking/model/fieldErrors";
import { bookingLimits } from "@/booking/model/limits";
import {
  changeQuestionType,
  moveQuestion,
  newQuestion,
  questionTypes,
  validateQuestion,
} from "@/booking/model/questions";
import { FieldMessage, SingleChoice } from "@/core/ui";
import { FormTextField } from "./FormTextField";

export interface QuestionsEditorProps {
  questions: BookingQuestion[];
  /** Changes the list; `field` names what changed ("questions.<i>.<field>", or "questions"). */
  onChange: (questions: BookingQuestion[], field: string) => void;
  errors: FieldErrors;
  /** A save was attempted: the form's own problems show. */
  submitted: boolean;
}

/** The extra questions of a link: one editor per question, in the order they are asked. */
export const QuestionsEditor = memo(function QuestionsEditor({
  questions,
  onChange,
  errors,
  submitted,
}: QuestionsEditorProps) {
  const { t } = useTranslation();
  const listError = errors.questions;

  return (
    <section className="flex flex-col gap-3" aria-labelledby="booking-questions-heading">
      <div>
        <h2 id="booking-questions-heading" className="text-base font-semibold">
          {t("booking.questions.title")}
        </h2>
        <p className="text-sm text-muted">{t("booking.questions.hint")}</p>
      </div>
      <FieldMessage text={listError} />
      {questions.map((question, index) => (
        <QuestionEditor
          // Questions have no id until stored; their place is what the editor edits.
          key={index}
          question={question}
          index={index}
          count={questions.length}
          errors={errors}
          submitted={submitted}
          onChange={(changed, field) =>
            onChange(
              questions.map((q, i) => (i === index ? changed : q)),
              `questions.${index}.${field}`,
            )
          }
          onMove={(delta) => onChange(moveQuestion(questions, index, delta), "questions")}
          onRemove={() =>
            onChange(
              questions.filter((_, i) => i !== index),
              "questions",
            )
          }
        />
      ))}
      {questions.length < bookingLimits.questions && (
        <Button
          size="sm"
          variant="secondary"
          className="self-start"
          onPress={() => onChange([...questions, newQuestion()], "questions")}
        >
          {t("booking.questions.add")}
        </Button>
      )}
    </section>
  );
});

interface QuestionEditorProps {
  question: BookingQuestion;
  index: number;
  count: number;
  errors: FieldErrors;
  submitted: boolean;
  onChange: (question: BookingQuestion, field: string) => void;
  onMove: (delta: -1 | 1) => void;
  onRemove: () => void;
}

function QuestionEditor({
  question,
  index,
  count,
  errors,
  submitted,
  onChange,
  onMove,
  onRemove,
}: QuestionEditorProps) {
  const { t } = useTranslation();
  const problem = submitted ? validateQuestion(question) : null;
  const serviceError = (field: string) => questionFieldError(errors, index, field);
  const labelError =
    serviceError("label") ?? (problem === "label" ? t("booking.questions.problems.label") : undefined);
  const optionsError =
    serviceError("options") ?? (problem === "options" ? t("booking.questions.problems.options") : undefined);
  const options = question.options ?? [];
  const setOptions = (next: string[]) => onChange({ ...question, options: next }, "options");

  return (
    <Card data-question={index}>
      <Card.Content className="flex flex-col gap-3">
        <FormTextField
          label={t("booking.questions.label", { number: index + 1 })}
          value={question.label}
          onChange={(label) => onChange({ ...question, label }, "label")}
          error={labelError}
          maxLength={bookingLimits.questionLabelLength}
          isRequired
        />
        <SingleChoice
          label={t("booking.questions.type")}
          choices={questionTypes}
          value={question.type}
          labelOf={(type) => t(`booking.questions.types.${type}`)}
          onChange={(type) => onChange(changeQuestionType(question, type), "type")}
          isInvalid={serviceError("type") !== undefined}
        />
        <FieldMessage text={serviceError("type")} />
        {question.type === "select" && (
          <div className="flex flex-col gap-2">
            {options.map((option, choice) => (
              <div key={choice} className="flex items-end gap-2">
                <FormTextField
                  label={t("booking.questions.choice", { number: choice + 1 })}
                  value={option}
                  onChange={(text) => setOptions(options.map((o, i) => (i === choice ? text : o)))}
                  maxLength={bookingLimits.choiceLength}
                />
                <Button
                  isIconOnly
                  size="sm"
                  variant="ghost"
                  aria-label={t("booking.questions.removeChoice", { number: choice + 1 })}
                  isDisabled={options.length <= bookingLimits.choicesMin}
                  onPress={() => setOptions(options.filter((_, i) => i !== choice))}
                >
                  ×
                </Button>
              </div>
            ))}
            {options.length < bookingLimits.choicesMax && (
              <Button
                size="sm"
                variant="ghost"
                className="self-start"
                onPress={() => setOptions([...options, ""])}
              >
                {t("booking.questions.addChoice")}
              </Button>
            )}
            <FieldMessage text={optionsError} />
          </div>
        )}
        {question.type !== "checkbox" && (
          <FormTextField
            label={t("booking.questions.placeholder")}
            value={question.placeholder ?? ""}
            onChange={(placeholder) => onChange({ ...question, placeholder }, "placeholder")}
            error={serviceError("placeholder")}
            maxLength={bookingLimits.placeholderLength}
          />
        )}
        <Switch
          isSelected={question.required}
          onChange={(required) => onChange({ ...question, required }, "required")}
        >
          <Switch.Content>
            <Switch.Control>
              <Switch.Thumb />
            </Switch.Control>
            <Label>{t("booking.questions.required")}</Label>
          </Switch.Content>
        </Switch>
        <div className="flex flex-wrap gap-2">
          <Button size="sm" variant="ghost" isDisabled={index === 0} onPress={() => onMove(-1)}>
            {t("booking.questions.moveUp")}
          </Button>
          <Button size="sm" variant="ghost" isDisabled={index === count - 1} onPress={() => onMove(1)}>
            {t("booking.questions.moveDown")}
          </Button>
          <Button size="sm" variant="danger-soft" onPress={onRemove}>
            {t("booking.questions.remove")}
          </Button>
        </div>
      </Card.Content>
    </Card>
  );
}
