// This computer's calendars end to end: the real host reads the desktop's calendar store (a private
// evolution-data-server holding a few events), the user connects the computer on the accounts page and
// allows access (the consent question answered by the test-only setting), the upload reaches the stand-in
// over real HTTP (and again when synced from the computer's card), and the calendars page shows the
// computer's events as read-only device events, without the declined and the cancelled one.
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, test } from "vitest";

import { vevent } from "./lib/desktop_calendar.mjs";
import { clickButton } from "./lib/elements.mjs";
import { HostStack, pageState, signInWithToken } from "./lib/host_stack.mjs";
import { exists, hostBinary } from "./lib/paths.mjs";
import { waitFor } from "./lib/proc.mjs";
import type { Session } from "./lib/webdriver.mjs";
import { gridEvents, type GridEvent } from "./page_scripts.ts";

const hour = 3_600_000;
const day = 24 * hour;
// The host and the calendar store share the zone, so "today" below is the page's today too.
const now = new Date();
const today = Date.UTC(now.getUTCFullYear(), now.getUTCMonth(), now.getUTCDate());
const at = (ms: number) => new Date(ms);
const me = "me@example.com";

const events = [
  vevent({
    uid: "dentist",
    summary: "Dentist from this computer",
    start: at(today + 10 * hour),
    end: at(today + 11 * hour),
    lines: ["LOCATION:Main St 1"],
  }),
  vevent({
    uid: "trip",
    summary: "Trip from this computer",
    start: at(today),
    end: at(today + 2 * day),
    allDay: true,
  }),
  // Three weeks back to one week ahead: five occurrences, one of them today.
  vevent({
    uid: "choir",
    summary: "Choir from this computer",
    start: at(today - 21 * day + 18 * hour),
    end: at(today - 21 * day + 19 * hour),
    lines: ["RRULE:FREQ=WEEKLY;COUNT=5"],
  }),
  vevent({
    uid: "review",
    summary: "Declined review",
    start: at(today + 13 * hour),
    end: at(today + 14 * hour),
    lines: [
      "ORGANIZER:mailto:boss@example.com",
      `ATTENDEE;PARTSTAT=DECLINED:mailto:${me}`,
      "ATTENDEE;PARTSTAT=ACCEPTED:mailto:boss@example.com",
    ],
  }),
  vevent({
    uid: "lunch",
    summary: "Cancelled lunch",
    start: at(today + 12 * hour),
    end: at(today + 13 * hour),
    lines: ["STATUS:CANCELLED"],
  }),
];

/**
 * Waits until a pass of this computer's upload has ended after `previous` (its end time stored in the
 * page's storage): a pass is some 30 reads of the store, each with an upload, so on a loaded two-core
 * machine it can take minutes. A pass that does not end says how far it got.
 */
async function passEnded(session: Session, stack: HostStack, previous: number) {
  try {
    return await waitFor(
      async () => {
        const stored = Number(
          await session.executeSync(`return localStorage.getItem("tembrio.phone-calendar.last_sync");`),
        );
        return stored > previous ? stored : undefined;
      },
      "the upload pass to end",
      300_000,
    );
  } catch (error) {
    const uploads = (await stack.standin.requests()).filter((r) => r.path.includes("/device/"));
    const last = uploads.slice(-3).map((r) => `${r.method} ${r.path} ${r.status}`);
    throw new Error(
      `${String(error)}; ${uploads.length} uploads reached the service, the last: ${last.join(", ")}`,
    );
  }
}

/** Whether the page shows the button `label` (inside `within`, an XPath). */
async function hasButton(session: Session, label: string, within = "") {
  const found = (await session.executeSync(
    `return document.evaluate(arguments[0], document, null, XPathResult.ANY_UNORDERED_NODE_TYPE, null)
       .singleNodeValue !== null;`,
    [`${within}//button[normalize-space(.)=${JSON.stringify(label)}]`],
  )) as boolean;
  return found;
}

/** Every file under a folder named `name`. */
function filesNamed(root: string, name: string): string[] {
  return readdirSync(root, { withFileTypes: true, recursive: true })
    .filter((entry) => entry.isFile() && entry.name === name)
    .map((entry) => join(entry.parentPath, entry.name));
}

describe.skipIf(!exists(hostBinary))("this computer's calendars on the real host", () => {
  let stack: HostStack;

  beforeAll(async () => {
    stack = await HostStack.start({
      hostEnv: { TZ: "UTC", LANGUAGE: "en_US", LANG: "en_US.UTF-8", TEMBRIO_TEST_CALENDAR_CONSENT: "allow" },
      desktopCalendar: { events, userAddress: me },
    });
  }, 90_000);

  afterAll(async () => {
    await stack?.stop();
  });

  // Two passes of some 30 reads of the store and as many uploads each: minutes each on a loaded machine.
  test(
    "connect this computer, allow, and see its events on the calendars page as read-only device events",
    { timeout: 720_000 },
    async () => {
      const token = await stack.standin.signIn();
      const { session } = await stack.startHost();
      await signInWithToken(session, token);

      await session.executeSync(`window.location.hash = "#/accounts";`);
      await pageState(session, (s) => s.route === "Accounts", "the accounts page");
      await clickButton(session, "Connect this computer's calendars");
      const connectedAt = await passEnded(session, stack, 0);

      // The answer is remembered in the program's data folder.
      const consent = filesNamed(stack.sandbox.root, "calendar-access");
      expect(consent).toHaveLength(1);
      expect(readFileSync(consent[0]!, "utf8").trim()).toBe("allow");

      // What reached the service: this computer's account with its events, each occurrence of the series
      // on its own, and neither the declined nor the cancelled one.
      const api = async <T>(path: string) => {
        const { body } = await stack.standin.fetchJson(`/api/v1/${path}`, {
          headers: { Authorization: `Bearer ${token}` },
        });
        return (body as { data: T }).data;
      };
      const installation = (await session.executeSync(
        `return localStorage.getItem("tembrio.phone-calendar.installation_id");`,
      )) as string;
      const accounts =
        await api<{ id: number; provider: string; installation_id?: string }[]>("me/calendar-accounts");
      const computer = accounts.find((a) => a.provider === "device" && a.installation_id === installation);
      expect(computer, JSON.stringify(accounts)).toBeDefined();
      const span = `start=${at(today - 30 * day).toISOString()}&end=${at(today + 30 * day).toISOString()}`;
      const uploaded = await api<{ title: string; all_day: boolean; account: { id: number } }[]>(
        `me/events?${span}`,
      );
      const titles = uploaded
        .filter((e) => e.account.id === computer!.id)
        .map((e) => e.title)
        .sort();
      expect(titles).toEqual([
        ...Array<string>(5).fill("Choir from this computer"),
        "Dentist from this computer",
        "Trip from this computer",
      ]);

      // The computer's card replaces the connect button.
      const card = `//*[@data-account="${computer!.id}"]`;
      await waitFor(
        async () => ((await hasButton(session, "Sync now", card)) ? true : undefined),
        "the card",
      );
      expect(await hasButton(session, "Connect this computer's calendars")).toBe(false);

      // Syncing from the computer's card uploads again at once, inside the 15 minutes a pass otherwise waits.
      // The message of the connection may lie over the card until it goes.
      await waitFor(
        async () =>
          ((await session.executeSync("return document.body.innerText;")) as string).includes(
            "This computer's calendars are connected",
          )
            ? undefined
            : true,
        "the connection's message to go",
      );
      await stack.standin.clearRequests();
      await clickButton(session, "Sync now", card);
      await passEnded(session, stack, connectedAt);
      const again = (await stack.standin.requests()).filter((r) =>
        r.path.includes(`/${computer!.id}/device/`),
      );
      expect(again.filter((r) => r.method === "PUT" && r.status === 200)).toHaveLength(1);
      expect(again.filter((r) => r.method === "POST" && r.status === 200).length).toBeGreaterThan(20);

      await session.executeSync(`window.location.hash = "#/calendars";`);
      await pageState(session, (s) => s.route === "Calendars", "the calendars page");
      const shown = await waitFor(
        async () => {
          const all = (await session.executeSync(gridEvents)) as GridEvent[];
          const mine = all.filter((e) => / from this computer/.test(e.title));
          return mine.length >= 3 ? { all, mine } : undefined;
        },
        "this computer's events in the calendar grid",
        30_000,
      );
      const names = ["Choir", "Dentist", "Trip"];
      expect(
        names.map((name) => shown.mine.filter((e) => e.title.includes(`${name} from this computer`)).length),
      ).toEqual([1, 1, 1]);
      expect(
        shown.mine.filter((e) => e.draggable),
        "device events cannot be moved",
      ).toEqual([]);
      expect(shown.all.filter((e) => /Declined review|Cancelled lunch/.test(e.title))).toEqual([]);
      expect(stack.proxy.refused, "the page asked for nothing but the service").toEqual([]);
    },
  );
});
