import { describe, expect, it } from "vitest";
import { completeGuestText, lastGuestToken, parseGuestEmails } from "./guests";

describe("parseGuestEmails", () => {
  it.each([
    [
      "ana@example.com, ANA@Example.com;bo@mail.mx   Hola mundo",
      ["ana@example.com", "bo@mail.mx"],
      ["hola", "mundo"],
    ],
    ["", [], []],
    [" ,; \n\t ", [], []],
    ["x@y.z;x@y.z;;x@y", ["x@y.z"], ["x@y"]],
    ["a@@b.c a@b. @b.c a@.c a@b.c.d", ["a@b.c.d"], ["a@@b.c", "a@b.", "@b.c", "a@.c"]],
    ["Zoë@Ejemplo.MX, zoë@ejemplo.mx", ["zoë@ejemplo.mx"], []],
  ])("%j", (text, emails, invalid) => {
    expect(parseGuestEmails(text)).toEqual({ emails, invalid });
  });
});

describe("the token being typed", () => {
  it.each([
    ["ana@example.com, bo", "bo", "ana@example.com, bo@mail.mx, "],
    ["bo", "bo", "bo@mail.mx, "],
    ["ana@example.com, ", "", "ana@example.com, bo@mail.mx, "],
    ["a;b  c", "c", "a;b  bo@mail.mx, "],
    ["", "", "bo@mail.mx, "],
  ])("%j", (text, token, completed) => {
    expect(lastGuestToken(text)).toBe(token);
    expect(completeGuestText(text, "bo@mail.mx")).toBe(completed);
  });
});
