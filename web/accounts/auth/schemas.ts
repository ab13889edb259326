// Validation rules of the sign-in, registration, phone and password forms. A failed rule carries its
// catalogue key as the message; the field shows the key's translation.
import { z } from "zod";

export const passwordMinLength = 8;

const emailField = z.email({ message: "auth.validation.emailInvalid" });
const newPasswordField = z.string().min(passwordMinLength, { message: "auth.validation.passwordMin" });

/** Spaces, parentheses and hyphens are how people write numbers, not part of them. */
export function cleanPhone(text: string): string {
  return text.replace(/[\s()-]/g, "");
}

const phonePattern = /^\+[1-9]\d{7,14}$/;

export const loginSchema = z.object({
  email: emailField,
  password: z.string().min(1, { message: "auth.validation.passwordRequired" }),
});
export type LoginValues = z.infer<typeof loginSchema>;

export const registerSchema = z
  .object({
    name: z.string().trim().min(1, { message: "auth.validation.nameRequired" }),
    email: emailField,
    password: newPasswordField,
    password_confirmation: z.string(),
  })
  .refine((values) => values.password_confirmation === values.password, {
    message: "auth.validation.passwordMismatch",
    path: ["password_confirmation"],
  });
export type RegisterInput = z.input<typeof registerSchema>;
export type RegisterValues = z.output<typeof registerSchema>;

export const phoneChannels = ["sms", "whatsapp"] as const;
export type PhoneChannel = (typeof phoneChannels)[number];

export const phoneSchema = z.object({
  phone: z
    .string()
    .transform(cleanPhone)
    .pipe(z.string().regex(phonePattern, { message: "auth.validation.phoneInvalid" })),
  channel: z.enum(phoneChannels),
});
export type PhoneInput = z.input<typeof phoneSchema>;
export type PhoneValues = z.output<typeof phoneSchema>;

/** Without a password yet there is nothing to confirm, so the current one is asked only when it exists. */
export function passwordChangeSchema(hasPassword: boolean) {
  return z
    .object({
      current_password: hasPassword
        ? z.string().min(1, { message: "auth.validation.passwordRequired" })
        : z.string().optional(),
      password: newPasswordField,
      password_confirmation: z.string(),
    })
    .refine((values) => values.password_confirmation === values.password, {
      message: "auth.validation.passwordMismatch",
      path: ["password_confirmation"],
    });
}
export type PasswordChangeValues = z.infer<ReturnType<typeof passwordChangeSchema>>;
