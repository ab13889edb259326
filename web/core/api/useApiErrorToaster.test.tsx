import { renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { I18nextProvider } from "react-i18next";
import { describe, expect, it, vi } from "vitest";
import { createI18n } from "@/core/i18n/createI18n";
import type { ToastRequest } from "@/core/toast";
import { normalizeApiError } from "./normalizeApiError";
import { useApiErrorToaster } from "./useApiErrorToaster";

const shown: ToastRequest[] = [];
vi.mock("@/core/toast", () => ({
  useToast: () => ({ show: (request: ToastRequest) => (shown.push(request), "k"), hide: () => {} }),
}));

const item = (title: string, pointer?: string, detail?: string) => ({
  title,
  ...(detail ? { detail } : {}),
  ...(pointer !== undefined ? { source: { pointer } } : {}),
});
const failure = (status: number | string, errors?: unknown[]) => ({
  status,
  data: errors ? { errors } : undefined,
});

describe("normalizeApiError", () => {
  it.each([
    ["a thrown exception", new Error("boom"), { status: null, network: false }],
    ["a time-out", { status: "TIMEOUT_ERROR", error: "x" }, { status: null, network: true }],
    ["a custom error", { status: "CUSTOM_ERROR", error: "x" }, { status: null, network: false }],
    ["a body without errors", { status: 500, data: { message: "x" } }, { status: 500, network: false }],
    ["null", null, { status: null, network: false }],
  ])("%s", (_name, error, expected) => {
    expect(normalizeApiError(error)).toEqual({ fields: {}, message: null, ...expected });
  });

  it("keeps odd field paths as plain fields", () => {
    const info = normalizeApiError(failure(422, [item("a", "/constructor"), item("b", "/__proto__")]));
    expect(info.fields.constructor).toBe("a");
    expect(Object.keys(info.fields)).toEqual(["constructor", "__proto__"]);
  });
});

describe("useApiErrorToaster", () => {
  const i18n = createI18n({ language: "en-US" });
  const wrapper = ({ children }: { children: ReactNode }) => (
    <I18nextProvider i18n={i18n}>{children}</I18nextProvider>
  );

  type Case = [string, unknown, string[], Array<[string, string, boolean]>, string | null];
  const cases: Case[] = [
    [
      "two e-mail errors and a general one",
      failure(422, [item("First", "/email"), item("Second", "/email"), item("General")]),
      ["email", "password"],
      [["email", "First", true]],
      "General",
    ],
    [
      "a source without a pointer is general",
      failure(422, [item("Wrong", "/password"), { title: "No pointer", source: {} }]),
      ["password"],
      [["password", "Wrong", true]],
      "No pointer",
    ],
    [
      "only listed fields, no general message",
      failure(422, [item("Bad name", "/name"), item("Bad mail", "/email", "Mail taken")]),
      ["email", "name"],
      [
        ["email", "Mail taken", true],
        ["name", "Bad name", false],
      ],
      null,
    ],
    [
      "errors only on fields the form does not list",
      failure(422, [item("Bad phone", "/phone"), item("Bad code", "/code")]),
      ["email"],
      [],
      "Bad phone",
    ],
    [
      "a network failure",
      { status: "FETCH_ERROR", error: "TypeError" },
      ["email"],
      [],
      "We couldn't reach the server. Check your connection.",
    ],
    [
      "a server failure without a message",
      { status: 500, data: { errors: [] } },
      [],
      [],
      "The server couldn't complete the request. Please try again in a moment.",
    ],
    [
      "an HTML error page",
      { status: "PARSING_ERROR", originalStatus: 500, data: "<html>", error: "x" },
      [],
      [],
      "Something went wrong. Please try again.",
    ],
  ];

  it.each(cases)("%s", (_name, error, fields, expectedFields, expectedToast) => {
    shown.length = 0;
    const setError = vi.fn();
    const { result } = renderHook(() => useApiErrorToaster(fields, setError), { wrapper });
    const info = result.current(error);
    expect(info).toEqual(normalizeApiError(error));
    expect(setError.mock.calls).toEqual(
      expectedFields.map(([name, message, focus]) => [
        name,
        { type: "server", message },
        { shouldFocus: focus },
      ]),
    );
    expect(shown).toEqual(expectedToast === null ? [] : [{ label: expectedToast, variant: "danger" }]);
  });

  it("without a form it toasts the first field message", () => {
    shown.length = 0;
    const { result } = renderHook(() => useApiErrorToaster(), { wrapper });
    result.current(failure(422, [item("Bad mail", "/email")]));
    expect(shown).toEqual([{ label: "Bad mail", variant: "danger" }]);
  });
});
