// Biometric sign-in end to end: the real host under Xvfb with the stand-in, a private keyring and a
// fingerprint service of the tests' own that matches every finger: switched on in the settings, used to
// sign in again after signing out, and as the proof that deletes the account.
import { afterAll, beforeAll, describe, expect, test } from "vitest";

import { startFakeFprintd } from "./lib/bus.mjs";
import { clickButton } from "./lib/elements.mjs";
import { HostStack, pageState, signedIn, signInWithToken } from "./lib/host_stack.mjs";
import { exists, fakeFprintdBinary, hostBinary } from "./lib/paths.mjs";
import { waitFor } from "./lib/proc.mjs";

const entry = { target: "credential.tembrio.biometric" };

describe.skipIf(!exists(hostBinary) || !exists(fakeFprintdBinary))("biometric sign-in in the host", () => {
  let stack: HostStack;
  let reader: Awaited<ReturnType<typeof startFakeFprintd>>;

  beforeAll(async () => {
    stack = await HostStack.start();
    // One private bus serves as the session and the system bus, so the host finds the fake service.
    stack.hostEnv.DBUS_SYSTEM_BUS_ADDRESS = stack.hostEnv.DBUS_SESSION_BUS_ADDRESS;
    reader = await startFakeFprintd(fakeFprintdBinary, stack.hostEnv, ["--verify=match"]);
  }, 90_000);

  afterAll(async () => {
    await stack?.endHosts();
    await reader?.stop();
    await stack?.stop();
  });

  const go = (session: Awaited<ReturnType<HostStack["startHost"]>>["session"], hash: string) =>
    session.executeSync(`window.location.hash = ${JSON.stringify(hash)};`);

  test("switch on, sign out, sign in by the reader, delete the account with the reader", async () => {
    const host = await stack.startHost();
    const { session } = host;
    await signInWithToken(session, await stack.standin.signIn());

    await go(session, "#/settings");
    const toggle = `//section[.//h2[normalize-space(.)="Security"]]//input[@role="switch"]/ancestor::label[1]`;
    await waitFor(
      async () => {
        try {
          return await session.command("POST", "/element", { using: "xpath", value: toggle });
        } catch {
          return undefined;
        }
      },
      "the security section's switch",
      30_000,
    );
    const found = (await session.command("POST", "/element", { using: "xpath", value: toggle })) as Record<
      string,
      string
    >;
    await session.command("POST", `/element/${Object.values(found)[0]}/click`, {});
    await waitFor(
      async () => ((await stack.keyring.items(entry)).length === 1 ? true : undefined),
      "the credential in the keyring",
      30_000,
    );
    expect((await stack.keyring.items(entry))[0]!.attributes).toMatchObject({ ...entry, user: "credential" });

    await clickButton(session, "Sign out");
    await pageState(session, (s) => s.path === "/login", "the sign-in page");
    // Signed out here: the page does not ask the reader by itself; the user presses the button.
    const verifiesBefore = reader.calls.filter((c) => c === "VerifyStart any").length;
    await clickButton(session, "Sign in with Windows Hello");
    await pageState(session, signedIn, "the shell signed in by the reader");
    expect(reader.calls.filter((c) => c === "VerifyStart any").length).toBe(verifiesBefore + 1);

    await go(session, "#/settings/delete-account");
    await clickButton(session, "I understand, continue");
    await clickButton(session, "Confirm with Windows Hello");
    await clickButton(session, "Delete my account forever");
    await pageState(session, (s) => s.path === "/login" && s.loginForm, "the sign-in page after deletion");
    await waitFor(
      async () => ((await stack.keyring.items(entry)).length === 0 ? true : undefined),
      "the credential gone from the keyring",
      30_000,
    );
    expect(reader.calls.filter((c) => c === "Claim").length).toBe(
      reader.calls.filter((c) => c === "Release").length,
    );
  }, 180_000);
});
