import { describe, expect, it } from "vitest";
import type { z } from "zod";
import { icloudConnectSchema, icsConnectBody, icsConnectSchema } from "./connectSchemas";
import { accountColor, calendarColor, normalizeHexColor } from "./palette";
import { reconnectAction } from "./reconnect";
import { accountStatus } from "./status";

/** The message key per failing field, or the parsed values when everything passes. */
function check(schema: z.ZodType, input: unknown) {
  const result = schema.safeParse(input);
  if (result.success) return { ok: result.data };
  return { errors: Object.fromEntries(result.error.issues.map((i) => [i.path.join("."), i.message])) };
}

describe("subscription link", () => {
  it.each([
    ["https://example.com/cal.ics", true],
    ["webcal://example.com/cal.ics", true],
    ["webcals://example.com/cal.ics", true],
    ["WEBCAL://Example.com/Cal.ics", true],
    ["HTTPS://example.com/a", true],
    ["  webcal://example.com/cal.ics  ", true],
    ["http://example.com/cal.ics", false],
    ["webcal://example.com/my cal.ics", false],
    ["webcal://", false],
    ["example.com/cal.ics", false],
    ["ftp://example.com/cal.ics", false],
    ["", false],
  ])("%j passes: %s", (url, passes) => {
    const result = check(icsConnectSchema, { url, name: "" });
    expect(result).toEqual(
      passes ? { ok: { url: url.trim(), name: "" } } : { errors: { url: "accounts.ics.urlInvalid" } },
    );
  });
});

describe("subscription name and body", () => {
  const url = "webcal://example.com/cal.ics";
  it.each<[string, object]>([
    ["a".repeat(100), { ok: { url, name: "a".repeat(100) } }],
    ["a".repeat(101), { errors: { name: "accounts.ics.nameTooLong" } }],
    [`  ${"a".repeat(100)}  `, { ok: { url, name: "a".repeat(100) } }],
  ])("name of %#", (name, expected) => {
    expect(check(icsConnectSchema, { url, name })).toEqual(expected);
  });

  it.each<[{ url: string; name: string }, object]>([
    [
      { url: ` ${url} `, name: " Team " },
      { name: "Team", url },
    ],
    [{ url, name: "   " }, { url }],
    [{ url, name: "" }, { url }],
  ])("body of %j", (values, body) => {
    expect(icsConnectBody(values)).toStrictEqual(body);
  });
});

describe("iCloud form", () => {
  it.each<[object, object]>([
    [
      { email: "ana@icloud.com", app_password: " abcd-efgh " },
      { ok: { email: "ana@icloud.com", app_password: "abcd-efgh" } },
    ],
    [
      { email: "ana@", app_password: "   " },
      { errors: { email: "auth.validation.emailInvalid", app_password: "accounts.icloud.passwordRequired" } },
    ],
  ])("%j", (input, expected) => {
    expect(check(icloudConnectSchema, input)).toEqual(expected);
  });
});

describe("colours", () => {
  it("stores swatches and picked colours as six lower-case digits", () => {
    expect(normalizeHexColor("#4F8FE8")).toBe("#4f8fe8");
    expect(normalizeHexColor("#4f8")).toBeNull();
    expect(accountColor({ color: "not a colour" })).toBe("#8a8f98");
  });

  it("gives a calendar without its own colour its account's", () => {
    const account = { color: "#EA6B4E" };
    expect(calendarColor({ color: null }, account)).toBe("#ea6b4e");
    expect(calendarColor({ color: "#2fb380" }, account)).toBe("#2fb380");
  });
});

describe("status and reconnect", () => {
  const account = (provider: string, sync_error: boolean, last_synced_at: string | null = null) => ({
    provider,
    email: "Team",
    sync_error,
    last_synced_at,
  });

  it.each<[ReturnType<typeof account>, object]>([
    [account("ics", true, "2026-01-01T10:00:00Z"), { kind: "feedStopped" }],
    [account("google", true), { kind: "needsReconnect" }],
    [account("icloud", false, "2026-01-01T10:00:00Z"), { kind: "syncedAt", at: "2026-01-01T10:00:00Z" }],
    [account("microsoft", false), { kind: "syncing" }],
  ])("status of %j", (a, status) => {
    expect(accountStatus(a)).toEqual(status);
  });

  it("reconnects a subscription with its old name and an empty link", () => {
    expect(reconnectAction(account("ics", true))).toEqual({ kind: "ics", name: "Team", url: "" });
    expect(reconnectAction({ provider: "icloud", email: "ana@icloud.com" })).toEqual({
      kind: "icloud",
      email: "ana@icloud.com",
    });
    expect(reconnectAction(account("microsoft", true))).toEqual({ kind: "browser", provider: "microsoft" });
    expect(reconnectAction(account("device", true))).toEqual({ kind: "none" });
  });
});
