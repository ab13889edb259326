import { expect, it } from "vitest";
import { isReadOnlyProvider, writableAccounts } from "./providers";

it("offers new events only to accounts that sync and can be written", () => {
  const account = (id: number, provider: string, paused = false, sync_error = false) => ({
    id,
    provider,
    paused,
    sync_error,
  });
  const accounts = [
    account(1, "google"),
    account(2, "microsoft", true),
    account(3, "icloud", false, true),
    account(4, "ics"),
    account(5, "device"),
    account(6, "icloud"),
  ];
  expect(writableAccounts(accounts).map((a) => a.id)).toEqual([1, 6]);
  expect(["google", "microsoft", "icloud", "ics", "device"].filter(isReadOnlyProvider)).toEqual([
    "ics",
    "device",
  ]);
});
