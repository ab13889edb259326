import { describe, expect, it } from "vitest";
import type { z } from "zod";
import { loginSchema, passwordChangeSchema, phoneSchema, registerSchema } from "./schemas";

/** The message key per failing field, or the parsed values when everything passes. */
function check(schema: z.ZodType, input: unknown) {
  const result = schema.safeParse(input);
  if (result.success) return { ok: result.data };
  return { errors: Object.fromEntries(result.error.issues.map((i) => [i.path.join("."), i.message])) };
}

const goodRegistration = {
  name: "Ana",
  email: "ana@example.com",
  password: "12345678",
  password_confirmation: "12345678",
};

describe("form rules", () => {
  it.each<[string, z.ZodType, unknown, object]>([
    [
      "login: bad e-mail and empty password",
      loginSchema,
      { email: "ana@", password: "" },
      {
        errors: { email: "auth.validation.emailInvalid", password: "auth.validation.passwordRequired" },
      },
    ],
    [
      "login: any one-character password",
      loginSchema,
      { email: "ana@example.com", password: "x" },
      {
        ok: { email: "ana@example.com", password: "x" },
      },
    ],
    [
      "register: a name of only spaces",
      registerSchema,
      { ...goodRegistration, name: "   " },
      {
        errors: { name: "auth.validation.nameRequired" },
      },
    ],
    [
      "register: the name is sent trimmed",
      registerSchema,
      { ...goodRegistration, name: " Ana " },
      {
        ok: goodRegistration,
      },
    ],
    [
      "register: 7 characters are too few",
      registerSchema,
      { ...goodRegistration, password: "1234567", password_confirmation: "1234567" },
      {
        errors: { password: "auth.validation.passwordMin" },
      },
    ],
    [
      "register: no upper limit",
      registerSchema,
      { ...goodRegistration, password: "x".repeat(300), password_confirmation: "x".repeat(300) },
      {
        ok: { ...goodRegistration, password: "x".repeat(300), password_confirmation: "x".repeat(300) },
      },
    ],
    [
      "register: a differing confirmation is reported on the confirmation",
      registerSchema,
      { ...goodRegistration, password_confirmation: "87654321" },
      {
        errors: { password_confirmation: "auth.validation.passwordMismatch" },
      },
    ],
    [
      "password with one: the current one is required",
      passwordChangeSchema(true),
      { current_password: "", password: "12345678", password_confirmation: "12345678" },
      {
        errors: { current_password: "auth.validation.passwordRequired" },
      },
    ],
    [
      "password without one: no current one needed",
      passwordChangeSchema(false),
      { password: "12345678", password_confirmation: "12345678" },
      {
        ok: { password: "12345678", password_confirmation: "12345678" },
      },
    ],
    [
      "password: short and differing",
      passwordChangeSchema(false),
      { password: "short", password_confirmation: "other" },
      {
        errors: {
          password: "auth.validation.passwordMin",
          password_confirmation: "auth.validation.passwordMismatch",
        },
      },
    ],
  ])("%s", (_name, schema, input, expected) => {
    expect(check(schema, input)).toEqual(expected);
  });

  it.each([
    ["+52 (55) 1234-5678", "+525512345678"],
    ["+1 415\t555 0123", "+14155550123"],
    ["+12345678", "+12345678"],
    [`+1${"2".repeat(14)}`, `+1${"2".repeat(14)}`],
    ["+0 55 1234 5678", null],
    ["52 55 1234 5678", null],
    ["+1234567", null],
    [`+1${"2".repeat(15)}`, null],
    ["+52 55 12a4 5678", null],
  ])("phone %j", (phone, sent) => {
    const result = check(phoneSchema, { phone, channel: "sms" });
    expect(result).toEqual(
      sent === null
        ? { errors: { phone: "auth.validation.phoneInvalid" } }
        : { ok: { phone: sent, channel: "sms" } },
    );
  });
});
