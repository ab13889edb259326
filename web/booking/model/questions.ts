// The questions a booking link asks of whoever books: editing and checking them.
import type { BookingQuestion } from "@/booking/api";
import { bookingLimits } from "./limits";

export type QuestionType = BookingQuestion["type"];
export type QuestionProblem = "label" | "options";

/** The types in the order the editor offers them. */
export const questionTypes: readonly QuestionType[] = ["text", "textarea", "phone", "select", "checkbox"];

export function newQuestion(): BookingQuestion {
  return { label: "", type: "text", placeholder: null, required: false };
}

/** "select" keeps its choices (or gets two empty ones); every other type has none. */
export function changeQuestionType(question: BookingQuestion, type: QuestionType): BookingQuestion {
  const { options, ...rest } = question;
  if (type === "select") return { ...rest, type, options: options ?? ["", ""] };
  return { ...rest, type };
}

/** Swaps the question with its neighbour; a move past either end changes nothing. */
export function moveQuestion<T>(list: readonly T[], index: number, delta: -1 | 1): T[] {
  const target = index + delta;
  if (index < 0 || index >= list.length || target < 0 || target >= list.length) return [...list];
  const next = [...list];
  [next[index], next[target]] = [next[target]!, next[index]!];
  return next;
}

/** The choices that count: trimmed, empty ones left out. */
export function filledChoices(options: readonly string[] | undefined): string[] {
  return (options ?? []).map((o) => o.trim()).filter((o) => o !== "");
}

export function validateQuestion(question: BookingQuestion): QuestionProblem | null {
  if (question.label.trim() === "") return "label";
  if (question.type !== "select") return null;
  const choices = filledChoices(question.options);
  if (choices.length < bookingLimits.choicesMin || choices.length > bookingLimits.choicesMax)
    return "options";
  // Compared exactly: "A" and "a" are two choices.
  return new Set(choices).size === choices.length ? null : "options";
}

/** One entry per question, null where it has no problem. */
export function validateQuestions(questions: readonly BookingQuestion[]): (QuestionProblem | null)[] {
  return questions.map(validateQuestion);
}

/** A question as it is sent: trimmed texts, choices only for "select", its id only when stored. */
export function questionPayload(question: BookingQuestion): BookingQuestion {
  const placeholder = question.type === "checkbox" ? "" : (question.placeholder ?? "").trim();
  return {
    ...(question.id !== undefined ? { id: question.id } : {}),
    label: question.label.trim(),
    type: question.type,
    required: question.required,
    placeholder: placeholder === "" ? null : placeholder,
    ...(question.type === "select" ? { options: filledChoices(question.options) } : {}),
  };
}
