import { describe, expect, it } from "vitest";
import { availabilityError, questionFieldError, withoutFieldErrors } from "./fieldErrors";

const errors = {
  slug: "Taken.",
  questions: "At most 10.",
  "questions.1.options.0": "Too long.",
  "questions.1.label": "Required.",
  "questions.10.label": "Not this one.",
  "availability.tue.0.to": "End before start.",
  availability: "Whole hours.",
};

describe("service field errors", () => {
  it("finds a question's field by the first part after its index", () => {
    expect(questionFieldError(errors, 1, "options")).toBe("Too long.");
    expect(questionFieldError(errors, 1, "label")).toBe("Required.");
    expect(questionFieldError(errors, 0, "label")).toBeUndefined();
  });

  it("takes the first key of the hours, a day's or the whole", () => {
    expect(availabilityError(errors)).toBe("End before start.");
    expect(availabilityError({ slug: "x", availabilityX: "no" })).toBeUndefined();
  });

  it("drops a field's errors and those below it, and nothing else", () => {
    expect(Object.keys(withoutFieldErrors(errors, "questions.1.options"))).toEqual([
      "slug",
      "questions",
      "questions.1.label",
      "questions.10.label",
      "availability.tue.0.to",
      "availability",
    ]);
    expect(Object.keys(withoutFieldErrors(errors, "availability"))).not.toContain("availability");
  });
});
