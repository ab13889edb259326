import { describe, expect, it } from "vitest";
import type { CalendarEvent } from "@/calendar";
import { setUpDemoSuite } from "./support/demoSuite";
import { expectAccessible, openRoute, openSignedIn } from "./support/signedInApp";

// The review page in Chromium against the stand-in's demo account: its duplicate pair merged away.

const { suite, token, api } = setUpDemoSuite();

const day = 86_400_000;
async function partnerSyncs(): Promise<CalendarEvent[]> {
  const range = new URLSearchParams({
    start: new Date(Date.now() - day).toISOString(),
    end: new Date(Date.now() + 7 * day).toISOString(),
  });
  return (await api<CalendarEvent[]>(`me/events?${range}`)).filter((e) => e.title === "Partner sync");
}

describe("the review page", { timeout: 90_000 }, () => {
  it("merges the demo duplicate, answering the guests question, and one copy stays", async () => {
    const page = await openSignedIn(suite, token(), "#/review");
    await page.getByRole("heading", { name: /possible duplicates?$/ }).waitFor();
    await page.getByRole("heading", { name: /conflicts?$/ }).waitFor();
    await expectAccessible(page);

    const pair = page.locator('[data-review-pair="duplicate"]').filter({ hasText: "Partner sync" });
    await pair.getByRole("button", { name: "Merge" }).click();
    // The questions are answered from the keyboard: a pointer click here kept waiting for a still target.
    const question = page.getByRole("alertdialog");
    const answer = async (name: string) => {
      await question.getByRole("button", { name }).waitFor();
      await question.getByRole("button", { name }).press("Enter");
    };
    await answer("The one in alex.rivera@example.com");
    await answer("Delete from Outlook");
    await question.getByRole("heading", { name: "This copy has guests" }).waitFor();
    await answer("Delete and cancel");
    await page.getByText("Done: one copy left.").first().waitFor();
    await pair.waitFor({ state: "detached" });

    const left = await partnerSyncs();
    expect(left.map((e) => e.account.email)).toEqual(["alex.rivera@example.com"]);
    const date = await page.evaluate((start) => {
      const d = new Date(start);
      return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")}`;
    }, left[0]!.starts_at);
    await openRoute(page, "/calendars", { view: "day", date });
    await page.locator(".fc-event").filter({ hasText: "Partner sync" }).first().waitFor();
    expect(await page.locator(".fc-event").filter({ hasText: "Partner sync" }).count()).toBe(1);
  });
});
