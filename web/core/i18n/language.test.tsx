import { act, renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { I18nextProvider } from "react-i18next";
import { Provider } from "react-redux";
import { afterEach, describe, expect, it, vi } from "vitest";
import { startedStore } from "@/test/storeFixture";
import { languageChanged, restoreFinished, signedOut } from "@/core/store";
import { createI18n } from "./createI18n";
import { biometricMethodName, detectLanguage, languageForLocale } from "./languages";
import { useLocaleSync } from "./useLocaleSync";

function withSystemLocale(locale: string) {
  vi.spyOn(Intl.DateTimeFormat.prototype, "resolvedOptions").mockReturnValue({
    ...new Intl.DateTimeFormat("en-US").resolvedOptions(),
    locale,
  });
}

afterEach(() => vi.restoreAllMocks());

describe("start language", () => {
  it.each([
    ["en-US", "en-US"],
    ["en-GB", "en-US"],
    ["en-IN", "en-US"],
    ["es-MX", "es-MX"],
    ["es-ES", "es-MX"],
    ["fr-FR", "es-MX"],
    ["de", "es-MX"],
  ])("system locale %s starts in %s", (locale, expected) => {
    expect(languageForLocale(locale)).toBe(expected);
    withSystemLocale(locale);
    expect(detectLanguage()).toBe(expected);
    expect(createI18n().language).toBe(expected);
  });

  it.each([
    ["Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/605.1.15", "Windows Hello"],
    ["Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0) AppleWebKit/605.1.15", "Touch ID"],
    ["Mozilla/5.0 (X11; Linux x86_64)", "Windows Hello"],
  ])("biometric name for %s is %s", (userAgent, expected) => {
    expect(biometricMethodName(userAgent)).toBe(expected);
  });

  it("fills app and biometric without the caller, inserts markup as text and falls back to es-MX", () => {
    const i18n = createI18n({ language: "en-US", userAgent: "Windows NT 10.0" });
    i18n.addResource("en-US", "quorvelapp", "test.both", "{{app}} uses {{biometric}}");
    i18n.addResource("es-MX", "quorvelapp", "test.onlySpanish", "Solo en español");
    expect(i18n.t("test.both")).toBe("Tembrio uses Windows Hello");
    expect(i18n.t("appUpdate.description")).toBe("Update Tembrio to keep using it. It only takes a moment.");
    expect(i18n.t("emailCode.subtitle", { email: "<b>a@b.mx</b>" })).toBe(
      "We sent a 6-digit code to <b>a@b.mx</b>.",
    );
    expect(i18n.t("test.onlySpanish")).toBe("Solo en español");
    expect(i18n.t("missing.key")).toBe("missing.key");
  });
});

describe("useLocaleSync", () => {
  async function setup(systemLocale: string) {
    withSystemLocale(systemLocale);
    const env = await startedStore();
    const i18n = createI18n();
    const saveLocale = vi.fn(() => Promise.resolve());
    const wrapper = ({ children }: { children: ReactNode }) => (
      <Provider store={env.store}>
        <I18nextProvider i18n={i18n}>{children}</I18nextProvider>
      </Provider>
    );
    const hook = renderHook(() => useLocaleSync(saveLocale), { wrapper });
    return { ...env, i18n, saveLocale, hook };
  }

  it("follows the preference and reports it only while signed in", async () => {
    const { store, i18n, saveLocale } = await setup("es-ES");
    await waitFor(() => expect(i18n.language).toBe("es-MX"));
    expect(saveLocale).not.toHaveBeenCalled();

    // Signed out: the language changes, nothing goes to the service.
    act(() => void store.dispatch(languageChanged("en-US")));
    await waitFor(() => expect(i18n.language).toBe("en-US"));
    expect(saveLocale).not.toHaveBeenCalled();

    // A restored session reports the language once.
    act(() => void store.dispatch(restoreFinished("tok")));
    await waitFor(() => expect(saveLocale).toHaveBeenCalledTimes(1));

    // Back to "system" applies the system language again and reports it again.
    act(() => void store.dispatch(languageChanged(null)));
    await waitFor(() => expect(i18n.language).toBe("es-MX"));
    await waitFor(() => expect(saveLocale).toHaveBeenCalledTimes(2));

    act(() => void store.dispatch(signedOut()));
    act(() => void store.dispatch(languageChanged("en-US")));
    await waitFor(() => expect(i18n.language).toBe("en-US"));
    expect(saveLocale).toHaveBeenCalledTimes(2);
  });

  it("leaves a language already shown as it is, and still reports it once signed in", async () => {
    const { store, i18n, saveLocale } = await setup("en-GB");
    const changes: string[] = [];
    i18n.on("languageChanged", (language: string) => void changes.push(language));
    act(() => void store.dispatch(restoreFinished("tok")));
    await waitFor(() => expect(saveLocale).toHaveBeenCalledTimes(1));
    expect(i18n.language).toBe("en-US");
    expect(changes).toEqual([]);
  });

  it("swallows a failed report", async () => {
    const { store, i18n, saveLocale } = await setup("en-GB");
    saveLocale.mockImplementation(() => Promise.reject(new Error("offline")));
    act(() => void store.dispatch(restoreFinished("tok")));
    await waitFor(() => expect(saveLocale).toHaveBeenCalledTimes(1));
    expect(i18n.language).toBe("en-US");
  });
});
