import { act, configure, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { i18n } from "@/core/i18n";
import { userLoaded } from "@/core/store";
import { sessionUser } from "@/test/storeFixture";
import { shownToasts as toasts } from "@/test/toastRecorder";
import { LoginPage } from "./LoginPage";
import { PasswordPage } from "./PasswordPage";
import { RegisterPage } from "./RegisterPage";
import { fieldError, renderPages, scriptService, type Responder } from "@/test/authPages";
import { EmailVerificationRoute } from "./verificationRoutes";

vi.mock("@/core/toast", () => import("@/test/toastRecorder"));

const user = sessionUser({ id: 7 });
const signedIn = { status: 200, body: { data: { token: "tok-1", user } } };

// Typing flows take a few hundred milliseconds alone and far more on a loaded machine.
configure({ asyncUtilTimeout: 5_000 });
beforeAll(() => i18n.changeLanguage("en-US"));
beforeEach(() => {
  toasts.length = 0;
});
afterEach(() => vi.unstubAllGlobals());

const location = () => screen.getByTestId("location");
const signUpRoutes = {
  "/register": <RegisterPage />,
  "/email-verification": <EmailVerificationRoute />,
};

async function fillRegistration(name = " Ana ") {
  const typing = userEvent.setup();
  await typing.type(screen.getByRole("textbox", { name: "Name" }), name);
  await typing.type(screen.getByRole("textbox", { name: "Email" }), "ana@example.com");
  await typing.type(screen.getByLabelText("Password"), "s3cret-pass");
  await typing.type(screen.getByLabelText("Confirm password"), "s3cret-pass");
  await typing.click(screen.getByRole("button", { name: "Continue" }));
  return typing;
}

describe("registration with an e-mail code", { timeout: 20_000 }, () => {
  it("sends one code, waits before a resend, keeps a refused code's text and signs in with the right one", async () => {
    const seen = scriptService((request) => {
      if (request.path === "auth/email/code") return { status: 200, body: { data: null } };
      const body = request.body as { email_code: string };
      return body.email_code === "424242" ? signedIn : fieldError("/email_code", "The code is not valid.");
    });
    const { store } = await renderPages(signUpRoutes, ["/register"]);
    const typing = await fillRegistration();

    await waitFor(() => expect(location()).toHaveTextContent("/email-verification"));
    // The history entry names the registration but carries none of its secrets.
    expect(location().dataset.state).not.toMatch(/s3cret|password/);
    expect(await screen.findByRole("button", { name: "Resend in 30 s" })).toBeDisabled();
    expect(seen.filter((r) => r.path === "auth/email/code")).toEqual([
      { method: "POST", path: "auth/email/code", body: { email: "ana@example.com" } },
    ]);

    const code = screen.getByRole("textbox", { name: "Verification code" });
    await typing.type(code, "111111");
    expect(await screen.findByText("The code is not valid.")).toBeInTheDocument();
    expect(code).toHaveValue("");

    await typing.type(code, "424242");
    await waitFor(() => expect(store.getState().auth.token).toBe("tok-1"));
    expect(seen.at(-1)?.body).toEqual({
      device_name: expect.stringMatching(/ \(escritorio\)$/),
      email: "ana@example.com",
      email_code: "424242",
      name: "Ana",
      password: "s3cret-pass",
      password_confirmation: "s3cret-pass",
    });
    expect(toasts).toEqual([]);
  });

  it("counts the resend wait down once a second", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    try {
      scriptService(() => ({ status: 200, body: { data: null } }));
      await renderPages(signUpRoutes, ["/register"]);
      await fillRegistration();
      await screen.findByRole("button", { name: "Resend in 30 s" });
      // One step at a time: each second's timer is set once the previous second has rendered.
      for (let second = 0; second < 29; second += 1) await act(() => vi.advanceTimersByTimeAsync(1_000));
      expect(screen.getByRole("button", { name: "Resend in 1 s" })).toBeDisabled();
      await act(() => vi.advanceTimersByTimeAsync(1_000));
      expect(screen.getByRole("button", { name: "Resend code" })).toBeEnabled();
    } finally {
      vi.useRealTimers();
    }
  });

  it.each<[string, Responder, string, string]>([
    [
      "an unreachable service keeps the code page to retry",
      () => "network",
      "/email-verification",
      "We couldn't reach the server. Check your connection.",
    ],
    [
      "a refused send returns to the form",
      () => fieldError("/email", "The email is taken."),
      "/register",
      "The email is taken.",
    ],
    [
      "a 500 with a page for a body returns to the form",
      () => ({ status: 500, html: "<h1>down</h1>" }),
      "/register",
      "Something went wrong. Please try again.",
    ],
  ])("%s", async (_name, respond, path, toast) => {
    scriptService(respond);
    await renderPages(signUpRoutes, ["/register"]);
    await fillRegistration();
    await waitFor(() => expect(toasts.map((t) => t.label)).toEqual([toast]));
    await waitFor(() => expect(location()).toHaveTextContent(path));
    if (path === "/register") {
      // Back on the form after a fault, what was typed is still there.
      expect(screen.getByRole("textbox", { name: "Email" })).toHaveValue("ana@example.com");
      expect(screen.getByLabelText("Confirm password")).toHaveValue("s3cret-pass");
    }
  });

  it("opening the code page without a registration lands on the form", async () => {
    const seen = scriptService(() => ({ status: 200, body: { data: null } }));
    await renderPages(signUpRoutes, [{ pathname: "/email-verification", state: { registration: "stale" } }]);
    await waitFor(() => expect(location()).toHaveTextContent("/register"));
    expect(seen).toEqual([]);
  });
});

describe("sign-in", { timeout: 20_000 }, () => {
  it.each<[string, Responder, { field?: string; toast?: string }]>([
    [
      "wrong credentials land on the e-mail field",
      () => fieldError("/email", "These credentials do not match."),
      { field: "These credentials do not match." },
    ],
    [
      "a server failure is one toast",
      () => ({ status: 500, html: "<h1>down</h1>" }),
      { toast: "Something went wrong. Please try again." },
    ],
    [
      "no answer is the network toast",
      () => "network",
      { toast: "We couldn't reach the server. Check your connection." },
    ],
  ])("%s, and what was typed stays", async (_name, respond, expected) => {
    const seen = scriptService(respond);
    await renderPages({ "/login": <LoginPage /> }, ["/login"]);
    const typing = userEvent.setup();
    const email = screen.getByRole("textbox", { name: "Email" });
    await typing.type(email, "ana@example.com");
    await typing.type(screen.getByLabelText("Password"), "wrong-pass");
    await typing.click(screen.getByRole("button", { name: "Sign in" }));

    await waitFor(() => expect(seen).toHaveLength(1));
    expect(seen[0]).toMatchObject({
      path: "auth/login",
      body: { email: "ana@example.com", password: "wrong-pass" },
    });
    if (expected.field) {
      expect(await screen.findByText(expected.field)).toBeInTheDocument();
      expect(email).toHaveFocus();
      expect(toasts).toEqual([]);
    } else {
      await waitFor(() => expect(toasts.map((t) => t.label)).toEqual([expected.toast]));
    }
    expect(email).toHaveValue("ana@example.com");
    expect(screen.getByLabelText("Password")).toHaveValue("wrong-pass");
  });

  it("sends nothing while the form is invalid", async () => {
    const seen = scriptService(() => signedIn);
    await renderPages({ "/login": <LoginPage /> }, ["/login"]);
    await userEvent.click(screen.getByRole("button", { name: "Sign in" }));
    expect(await screen.findByText("Enter a valid email.")).toBeInTheDocument();
    expect(screen.getByText("Enter your password.")).toBeInTheDocument();
    expect(seen).toEqual([]);
  });
});

describe("password page", { timeout: 20_000 }, () => {
  it.each([
    [
      "an account without a password creates one",
      false,
      "Create a password",
      { password: "new-pass-1", password_confirmation: "new-pass-1" },
    ],
    [
      "an account with one changes it",
      true,
      "Change your password",
      { current_password: "old-pass", password: "new-pass-1", password_confirmation: "new-pass-1" },
    ],
  ])("%s", async (_name, hasPassword, title, body) => {
    const seen = scriptService(() => ({ status: 200, body: { data: { ...user, has_password: true } } }));
    const { store } = await renderPages(
      { "/settings": <p>settings</p>, "/settings/password": <PasswordPage /> },
      ["/settings", "/settings/password"],
    );
    act(() => void store.dispatch(userLoaded({ ...user, has_password: hasPassword })));
    expect(await screen.findByRole("heading", { name: title })).toBeInTheDocument();
    const typing = userEvent.setup();
    expect(screen.queryByLabelText("Current password")).toEqual(hasPassword ? expect.anything() : null);
    if (hasPassword) await typing.type(screen.getByLabelText("Current password"), "old-pass");
    await typing.type(screen.getByLabelText("New password"), "new-pass-1");
    await typing.type(screen.getByLabelText("Confirm the new password"), "new-pass-1");
    await typing.click(screen.getByRole("button", { name: "Save password" }));

    await waitFor(() => expect(location()).toHaveTextContent("/settings"));
    expect(seen).toEqual([{ method: "PUT", path: "me/password", body }]);
    expect(toasts).toEqual([{ label: "Password saved", variant: "success" }]);
    expect(store.getState().auth.user?.has_password).toBe(true);
  });

  it("puts a refused current password on its field", async () => {
    scriptService(() => fieldError("/current_password", "The password is incorrect."));
    const { store } = await renderPages({ "/settings/password": <PasswordPage /> }, ["/settings/password"]);
    act(() => void store.dispatch(userLoaded(user)));
    const typing = userEvent.setup();
    await typing.type(await screen.findByLabelText("Current password"), "bad-pass");
    await typing.type(screen.getByLabelText("New password"), "new-pass-1");
    await typing.type(screen.getByLabelText("Confirm the new password"), "new-pass-1");
    await typing.click(screen.getByRole("button", { name: "Save password" }));
    expect(await screen.findByText("The password is incorrect.")).toBeInTheDocument();
    expect(location()).toHaveTextContent("/settings/password");
  });
});
