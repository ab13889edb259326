// The service's field errors of a booking link (paths such as `slug`, `questions.2.options.0` or
// `availability.mon.0.to`) as the form shows them: under their fields, and gone once the field changes.

export type FieldErrors = Readonly<Record<string, string>>;

const under = (path: string, field: string) => path === field || path.startsWith(`${field}.`);

/** The error of a question's field; only the first part after the index counts. */
export function questionFieldError(errors: FieldErrors, index: number, field: string): string | undefined {
  const key = Object.keys(errors).find((path) => under(path, `questions.${index}.${field}`));
  return key === undefined ? undefined : errors[key];
}

/** The first error of the weekly hours, whichever day or range it names. */
export function availabilityError(errors: FieldErrors): string | undefined {
  const key = Object.keys(errors).find((path) => under(path, "availability"));
  return key === undefined ? undefined : errors[key];
}

/** The errors without those of `field` and everything below it; the same object when none goes. */
export function withoutFieldErrors(errors: FieldErrors, field: string): FieldErrors {
  const kept = Object.entries(errors).filter(([path]) => !under(path, field));
  return kept.length === Object.keys(errors).length ? errors : Object.fromEntries(kept);
}
