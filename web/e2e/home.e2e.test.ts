import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { CalendarEvent, InsightsSummary } from "@/calendar";
import { setUpBrowserSuite } from "./support/browserSuite";
import { expectAccessible, openSignedIn, serviceApi, standinControl } from "./support/signedInApp";

// The home page in Chromium against the stand-in's demo account, at 09:00 of a demo day: three meetings
// back to back are ahead, and the cards carry the service's own figures.

const nine = new Date();
nine.setHours(9, 0, 0, 0);

const suite = setUpBrowserSuite();
let token: string;
const api = serviceApi(suite, () => token);

beforeAll(async () => {
  await standinControl(suite, "clock", { now: nine.toISOString() });
  await standinControl(suite, "seed", { now: nine.toISOString() });
  token = await suite.service.signIn();
});
afterAll(async () => {
  await standinControl(suite, "clock", { now: null });
});

describe("the home page", { timeout: 90_000 }, () => {
  it("shows the demo day's figures and blocks a break after the meetings back to back", async () => {
    const insights = await api<InsightsSummary>(
      `me/insights?tz=${encodeURIComponent(Intl.DateTimeFormat().resolvedOptions().timeZone)}`,
    );
    const page = await openSignedIn(suite, token, "#/", (c) => c.clock.setFixedTime(nine));
    await page.getByRole("heading", { level: 1, name: "Hi, Alex" }).waitFor();
    await page.getByRole("button", { name: `${insights.connected_accounts} connected accounts` }).waitFor();
    const today = page.locator('[data-home-card="today"]');
    await today.getByText(`${insights.today.events} events`).waitFor();
    await page.locator('[data-home-card="next"]').getByText(insights.next_event!.title).waitFor();
    expect(await page.locator("[data-week-account]").count()).toBe(insights.week.by_account.length);
    const review = page.locator('[data-home-card="review"]');
    const reviewButton = review.getByRole("button", { name: "Review" });
    await reviewButton.waitFor();
    // the card reads as one row: its texts on the left, the button right of them
    const reviewTitle = (await review.getByRole("heading").boundingBox())!;
    expect((await reviewButton.boundingBox())!.x).toBeGreaterThanOrEqual(reviewTitle.x + reviewTitle.width);

    const breaks = page.locator('[data-home-card="breaks"]');
    await breaks.getByRole("heading", { name: "3 meetings back to back" }).waitFor();
    await expectAccessible(page);
    await breaks.getByRole("button", { name: "Block 15 min" }).click();
    await page
      .getByText(/^Done: break blocked at/)
      .first()
      .waitFor();
    await breaks.waitFor({ state: "detached" });

    const end = new Date(nine.getTime() + 86_400_000).toISOString();
    const events = await api<CalendarEvent[]>(`me/events?start=${nine.toISOString()}&end=${end}`);
    const blocked = events.find((e) => e.title === "Break")!;
    const workshopEnd = events.find((e) => e.title === "Roadmap workshop")!.ends_at;
    expect(blocked.starts_at).toBe(workshopEnd);
    expect(Date.parse(blocked.ends_at) - Date.parse(blocked.starts_at)).toBe(15 * 60_000);
  });
});
