import { act, configure, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { appConfig } from "@/core/config";
import { installFakeBridge, type FakeBridge } from "@/test/fakeBridge";
import { i18n } from "@/core/i18n";
import type { ToastRequest } from "@/core/toast";
import { shownToasts as toasts } from "@/test/toastRecorder";
import { LoginPage } from "@/accounts/auth/LoginPage";
import { RegisterPage } from "@/accounts/auth/RegisterPage";
import { renderPages, scriptService } from "@/test/authPages";

const hidden: string[] = [];
vi.mock("@/core/toast", () => import("@/test/toastRecorder"));

configure({ asyncUtilTimeout: 5_000 });
let bridge: FakeBridge;
beforeAll(() => i18n.changeLanguage("en-US"));
beforeEach(() => {
  toasts.length = 0;
  hidden.length = 0;
  bridge = installFakeBridge();
  scriptService(() => ({ status: 500 }));
  vi.spyOn(console, "warn").mockImplementation(() => {});
});
afterEach(() => {
  bridge.uninstall();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const hintLabel = "Continue in your browser. When you're done, we'll bring you back here.";

/** Presses the hint toast's action as the toast region would, recording whether it hid the toast. */
async function pressCopyLink(toast: ToastRequest | undefined) {
  expect(toast?.actionLabel).toBe("Copy link");
  await act(async () => toast?.onActionPress?.({ hide: () => hidden.push(toast.label) }));
}

/** The web view's clipboard, set after any typing: the typing helper installs a clipboard of its own. */
function stubClipboard(writeText: (text: string) => Promise<void>) {
  const spy = vi.fn(writeText);
  Object.defineProperty(navigator, "clipboard", { value: { writeText: spy }, configurable: true });
  return spy;
}

// The sign-in page also asks the host whether the fingerprint reader can be used; these tests are about the
// browser the sign-in opens.
const openerCalls = <T extends { command: string }>(calls: readonly T[]) =>
  calls.filter((call) => call.command.startsWith("plugin:opener|"));

describe("browser sign-in start", { timeout: 20_000 }, () => {
  it.each([
    ["sign-in", { "/login": <LoginPage /> }, "/login", "Continue with Google", "google/signin"],
    ["sign-up", { "/register": <RegisterPage /> }, "/register", "Sign up with Outlook", "microsoft/signup"],
  ])(
    "%s opens the service's page in the browser and offers its address to copy",
    async (_name, routes, path, button, segment) => {
      const url = `${appConfig.apiUrl}/desktop/oauth/${segment}?locale=en`;
      await renderPages(routes, [path]);
      await userEvent.click(screen.getByRole("button", { name: button }));
      const writeText = stubClipboard(() => Promise.resolve());

      await waitFor(() => expect(toasts).toHaveLength(1));
      expect(openerCalls(bridge.calls)).toEqual([{ command: "plugin:opener|open_url", args: { url } }]);
      expect(toasts[0]).toMatchObject({
        label: hintLabel,
        description: "Browser didn't open? Copy the link and paste it there.",
      });
      await pressCopyLink(toasts[0]);
      expect(writeText.mock.calls).toEqual([[url]]);
      expect(hidden).toEqual([hintLabel]);
      expect(toasts[1]).toEqual({ label: "Link copied", variant: "success" });
    },
  );

  it("a refused copy leaves the hint in place", async () => {
    await renderPages({ "/login": <LoginPage /> }, ["/login"]);
    await userEvent.click(screen.getByRole("button", { name: "Continue with Google" }));
    stubClipboard(() => Promise.reject(new Error("denied")));
    await waitFor(() => expect(toasts).toHaveLength(1));
    await pressCopyLink(toasts[0]);
    expect(hidden).toEqual([]);
    expect(toasts).toHaveLength(1);
  });

  it("a browser that cannot be opened is one danger toast, and the buttons work again", async () => {
    bridge.reply("plugin:opener|open_url", { reject: "no handler for https" });
    vi.spyOn(console, "error").mockImplementation(() => {});
    await renderPages({ "/login": <LoginPage /> }, ["/login"]);
    await userEvent.click(screen.getByRole("button", { name: "Continue with Outlook" }));
    await waitFor(() =>
      expect(toasts).toEqual([
        { label: "We couldn't open the sign-in. Please try again.", variant: "danger" },
      ]),
    );
    expect(screen.getByRole("button", { name: "Continue with Google" })).toBeEnabled();
    expect(screen.getByRole("button", { name: "Sign in" })).toBeEnabled();
  });

  it("while one start is opening, every button waits", async () => {
    let answer = () => {};
    bridge.reply("plugin:opener|open_url", () => new Promise<null>((done) => (answer = () => done(null))));
    await renderPages({ "/login": <LoginPage /> }, ["/login"]);
    await userEvent.click(screen.getByRole("button", { name: "Continue with Google" }));
    await waitFor(() => expect(screen.getByRole("button", { name: "Continue with Outlook" })).toBeDisabled());
    expect(screen.getByRole("button", { name: /Continue with Google/ })).toHaveAttribute(
      "aria-disabled",
      "true",
    );
    expect(screen.getByRole("button", { name: "Sign in" })).toBeDisabled();
    await userEvent.click(screen.getByRole("button", { name: "Continue with Outlook" }));
    act(() => answer());
    await waitFor(() => expect(screen.getByRole("button", { name: "Continue with Outlook" })).toBeEnabled());
    expect(openerCalls(bridge.calls)).toHaveLength(1);
  });
});
