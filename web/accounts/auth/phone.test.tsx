import { configure, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { i18n } from "@/core/i18n";
import { sessionUser } from "@/test/storeFixture";
import { shownToasts as toasts } from "@/test/toastRecorder";
import { holdRegistration, type PendingRegistration } from "./pendingRegistration";
import { fieldError, renderPages, scriptService, type Responder } from "@/test/authPages";
import { PhoneVerificationRoute } from "./verificationRoutes";

vi.mock("@/core/toast", () => import("@/test/toastRecorder"));

configure({ asyncUtilTimeout: 5_000 });
beforeAll(() => i18n.changeLanguage("en-US"));
beforeEach(() => {
  toasts.length = 0;
});
afterEach(() => vi.unstubAllGlobals());

const user = sessionUser({ id: 9, phone: "+525512345678" });
const signedIn = { status: 201, body: { data: { token: "tok-9", user } } };
const sent = { status: 200, body: { data: null } };

const byPassword: PendingRegistration = {
  method: "password",
  name: "Ana",
  email: "ana@example.com",
  password: "s3cret-pass",
  password_confirmation: "s3cret-pass",
};
const byBrowser: PendingRegistration = { method: "social", idToken: "id-token-1", provider: "google" };

async function openPhonePage(registration: PendingRegistration, respond: Responder) {
  const seen = scriptService(respond);
  const made = await renderPages(
    { "/register": <p>form</p>, "/phone-verification": <PhoneVerificationRoute /> },
    ["/register", { pathname: "/phone-verification", state: holdRegistration(registration) }],
  );
  return { ...made, seen, typing: userEvent.setup() };
}

async function sendNumber(typing: ReturnType<typeof userEvent.setup>, number: string, channel = "SMS") {
  const field = await screen.findByRole("textbox", { name: "Phone number" });
  await typing.clear(field);
  await typing.type(field, number);
  await typing.click(screen.getByRole("radio", { name: channel }));
  await typing.click(screen.getByRole("button", { name: "Send code" }));
}

describe("phone code step", { timeout: 20_000 }, () => {
  it.each<[string, PendingRegistration, string, string, object]>([
    [
      "an e-mail registration, confirmed by SMS",
      byPassword,
      "SMS",
      "auth/register",
      {
        email: "ana@example.com",
        name: "Ana",
        password: "s3cret-pass",
        password_confirmation: "s3cret-pass",
      },
    ],
    [
      "a browser registration, confirmed by WhatsApp",
      byBrowser,
      "WhatsApp",
      "auth/social/google/register",
      { id_token: "id-token-1" },
    ],
  ])(
    "%s creates the account with the cleaned number and the code",
    async (_name, registration, channel, path, confirmation) => {
      const { seen, store, typing } = await openPhonePage(registration, (request) =>
        request.path === "auth/phone/code" ? sent : signedIn,
      );
      await sendNumber(typing, "+52 (55) 1234-5678", channel);

      expect(await screen.findByText("We sent a 6-digit code to +525512345678.")).toBeInTheDocument();
      expect(screen.getByRole("button", { name: "Resend in 30 s" })).toBeDisabled();
      await typing.type(screen.getByRole("textbox", { name: "Verification code" }), "424242");

      await waitFor(() => expect(store.getState().auth.token).toBe("tok-9"));
      expect(seen).toEqual([
        {
          method: "POST",
          path: "auth/phone/code",
          body: { channel: channel.toLowerCase(), phone: "+525512345678" },
        },
        {
          method: "POST",
          path,
          body: {
            ...confirmation,
            device_name: expect.stringMatching(/ \(escritorio\)$/),
            phone: "+525512345678",
            phone_code: "424242",
          },
        },
      ]);
      expect(toasts).toEqual([]);
    },
  );

  it.each<[string, string, Responder, (seen: unknown[]) => Promise<void>]>([
    [
      "a number the form refuses is never sent",
      "+052 555",
      () => sent,
      async (seen) => {
        expect(await screen.findByText(/Enter your number with the country code/)).toBeInTheDocument();
        expect(seen).toEqual([]);
      },
    ],
    [
      "a number the service refuses is shown on its field, as typed",
      "+52 1 555 0100",
      () => fieldError("/phone", "This number cannot receive codes."),
      async () => {
        expect(await screen.findByText("This number cannot receive codes.")).toBeInTheDocument();
        expect(screen.getByRole("textbox", { name: "Phone number" })).toHaveValue("+52 1 555 0100");
      },
    ],
  ])("%s", async (_name, number, respond, check) => {
    const { seen, typing } = await openPhonePage(byPassword, respond);
    await sendNumber(typing, number);
    await check(seen);
  });

  it("a wrong code shows its text and empties the slots; another number starts over", async () => {
    const { typing } = await openPhonePage(byPassword, (request) =>
      request.path === "auth/phone/code" ? sent : fieldError("/phone_code", "The code is not valid."),
    );
    await sendNumber(typing, "+5215550100");
    const code = await screen.findByRole("textbox", { name: "Verification code" });
    await typing.type(code, "111111");
    expect(await screen.findByText("The code is not valid.")).toBeInTheDocument();
    expect(code).toHaveValue("");
    expect(screen.getByTestId("location")).toHaveTextContent("/phone-verification");

    await typing.click(screen.getByRole("button", { name: "Change number" }));
    expect(await screen.findByRole("textbox", { name: "Phone number" })).toBeInTheDocument();
    expect(screen.queryByText("The code is not valid.")).not.toBeInTheDocument();
  });
});
