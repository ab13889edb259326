import { describe, expect, it } from "vitest";
import { biometricEnabled, selectBiometric } from "@/accounts";
import { signedIn, signedOut } from "@/core/store";
import { sessionUser, startedStore } from "@/test/storeFixture";
import { storeSlices } from "./storeSlices";

// The record exactly as the program wrote it while the enrolment's slice lived in core.
const writtenBefore =
  '{"biometric":"{\\"credentialId\\":3,\\"email\\":\\"ana@example.com\\"}","preferences":"{\\"calendarView\\":\\"week\\",\\"theme\\":\\"dark\\"}","_persist":"{\\"version\\":2,\\"rehydrated\\":true}"}';

describe("the program's store", () => {
  it("reads an enrolment stored by earlier versions, keeps it on sign-out and stores it as before", async () => {
    const { store, storage, persistor } = await startedStore({ "persist:root": writtenBefore }, storeSlices);
    expect(selectBiometric(store.getState())).toEqual({ credentialId: 3, email: "ana@example.com" });
    expect(store.getState().preferences.theme).toBe("dark");

    store.dispatch(signedIn({ token: "tok", user: sessionUser() }));
    store.dispatch(signedOut());
    store.dispatch(biometricEnabled({ credentialId: 4, email: "ana@example.com" }));
    await persistor.flush();
    const record = JSON.parse(storage.data.get("persist:root") ?? "{}") as Record<string, string>;
    expect(Object.keys(record).sort()).toEqual(["_persist", "biometric", "preferences"]);
    expect(record.biometric).toBe('{"credentialId":4,"email":"ana@example.com"}');
  });

  it.each([
    ["a text", "x"],
    ["an id that is not whole", { credentialId: 1.5, email: "a@b.mx" }],
    ["a missing e-mail", { credentialId: 3 }],
  ])("starts without an enrolment when the stored one is %s", async (_name, stored) => {
    const raw = JSON.stringify({ biometric: JSON.stringify(stored), _persist: '{"version":2}' });
    const { store } = await startedStore({ "persist:root": raw }, storeSlices);
    expect(selectBiometric(store.getState())).toEqual({ credentialId: null, email: null });
  });
});
