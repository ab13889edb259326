import { beforeAll, describe, expect, it } from "vitest";
import type { CalendarAccount } from "@/accounts";
import { setSystemZone, setTestLanguage } from "@/test/calendarI18n";
import { parseInvitationGuests } from "./guests";
import {
  countReadyInvitations,
  guestVoteState,
  invitationIdOf,
  invitationOptionText,
  joinGuestNames,
} from "./records";
import { bookableLinks, defaultSenderAccount, invitationCapableAccounts } from "./senders";

beforeAll(async () => {
  setSystemZone("America/Mexico_City");
  await setTestLanguage("en-US");
});

describe("parseInvitationGuests", () => {
  const many = (n: number) => Array.from({ length: n }, (_, i) => `guest${i}@example.com`).join(", ");
  it.each([
    ["twenty are allowed", many(20), 20, [], false],
    ["21 are too many", many(21), 21, [], true],
    ["a guest listed twice counts once", `${many(20)}, GUEST3@example.com`, 20, [], false],
    ["invalid tokens are kept apart", "ana@example.com; bo, ana@example.com", 1, ["bo"], false],
    ["nothing typed", "  ", 0, [], false],
  ])("%s", (_name, text, count, invalid, tooMany) => {
    const parsed = parseInvitationGuests(text);
    expect(parsed.guests).toHaveLength(count);
    expect(new Set(parsed.guests.map((g) => g.email)).size).toBe(count);
    expect(parsed.invalid).toEqual(invalid);
    expect(parsed.tooMany).toBe(tooMany);
  });
});

describe("links and senders", () => {
  const account = (id: number, provider: CalendarAccount["provider"], paused = false) => ({
    id,
    provider,
    paused,
  });
  const icloud = account(1, "icloud");
  const google = account(2, "google");
  const pausedOutlook = account(3, "microsoft", true);
  const outlook = account(4, "microsoft");

  it("offers only active, bookable links", () => {
    const links = [
      { id: 1, active: true, bookable: true },
      { id: 2, active: false, bookable: true },
      { id: 3, active: true, bookable: false },
    ];
    expect(bookableLinks(links).map((l) => l.id)).toEqual([1]);
  });

  it("sends only from Google and Microsoft accounts that are not paused", () => {
    expect(invitationCapableAccounts([icloud, google, pausedOutlook, outlook, account(5, "ics")])).toEqual([
      google,
      outlook,
    ]);
  });

  it.each([
    ["the link's own account", [icloud, google, outlook], 4, outlook],
    ["the first capable one when the link's cannot send", [icloud, google, outlook], 1, google],
    ["the first capable one when the link's is paused", [pausedOutlook, outlook], 3, outlook],
    ["the first capable one without a link", [icloud, google], undefined, google],
    ["none with only iCloud", [icloud], 1, null],
  ])("defaults to %s", (_name, accounts, linkAccount, expected) => {
    const link = linkAccount === undefined ? undefined : { calendar_account_id: linkAccount };
    expect(defaultSenderAccount(accounts, link)).toEqual(expected);
  });
});

describe("poll records", () => {
  it.each([
    [{ none_work: true, responded_at: "2026-03-10T10:00:00Z" }, "none"],
    [{ none_work: false, responded_at: "2026-03-10T10:00:00Z" }, "voted"],
    [{ none_work: false, responded_at: null }, "pending"],
  ])("guest %j has voted %s", (guest, state) => {
    expect(guestVoteState(guest)).toBe(state);
  });

  it("counts open polls that are ready to confirm", () => {
    const polls = [
      { status: "open", state: "ready" },
      { status: "open", state: "ready" },
      { status: "open", state: "waiting" },
      { status: "closed", state: "ready" },
    ] as const;
    expect(countReadyInvitations(polls)).toBe(2);
  });

  it("writes an option in the display zone and names voters", () => {
    expect(invitationOptionText({ starts_at: "2026-03-12T16:00:00Z", ends_at: "2026-03-12T16:30:00Z" })).toBe(
      "Thursday, March 12 · 10:00 AM – 10:30 AM",
    );
    expect(
      joinGuestNames([
        { name: "Ana", email: "ana@x.mx" },
        { name: null, email: "bo@x.mx" },
      ]),
    ).toBe("Ana, bo@x.mx");
  });

  it.each([
    ["12", 12],
    ["0", null],
    ["-3", null],
    ["abc", null],
    ["12abc", null],
    ["1e3", null],
    [" 7", null],
    ["99999999999999999999", null],
    [undefined, null],
  ])("reads the address id %j as %s", (param, id) => {
    expect(invitationIdOf(param)).toBe(id);
  });
});
