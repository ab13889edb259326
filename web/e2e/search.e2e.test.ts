import { describe, expect, it } from "vitest";
import type { CalendarEvent } from "@/calendar";
import { setUpDemoSuite } from "./support/demoSuite";
import { expectAccessible, openSignedIn } from "./support/signedInApp";

// Search and a shared event's page in Chromium against the stand-in's demo account.

const { suite, token, api } = setUpDemoSuite();

describe("search and shared events", { timeout: 90_000 }, () => {
  it("finds a demo event by part of its place and opens it", async () => {
    const page = await openSignedIn(suite, token(), "#/search");
    const box = page.getByRole("searchbox", { name: "Search events by name or place" });
    await box.pressSequentially("room 4", { delay: 20 });
    const first = page.getByRole("button", { name: /Roadmap workshop/ }).first();
    await first.waitFor();
    await expectAccessible(page);
    await first.click();
    await page.getByRole("heading", { level: 1, name: "Roadmap workshop" }).waitFor();
    expect(await page.getByText("Room 4B").count()).toBeGreaterThan(0);
  });

  it("adds an event someone shared to a chosen calendar", async () => {
    const page = await openSignedIn(suite, token(), "#/e/demo-shared-event");
    await page.getByText("Sam Ortiz shared this event with you").waitFor();
    await page.getByText("alex@contoso.example", { exact: true }).click();
    expect(await page.getByRole("radio", { name: "alex@contoso.example" }).isChecked()).toBe(true);
    await expectAccessible(page);
    await page.getByRole("button", { name: "Add to my calendar" }).click();
    await page.getByText("The event was added to your calendar").first().waitFor();
    await page.getByRole("heading", { level: 1, name: "Book club" }).waitFor();

    const found = await api<CalendarEvent[]>(`me/events/search?q=${encodeURIComponent("book club")}`);
    expect(found.map((e) => e.account.email)).toEqual(["alex@contoso.example"]);
  });

  it("says a link that no longer works is gone", async () => {
    const page = await openSignedIn(suite, token(), `#/e/${encodeURIComponent("no such/link")}`);
    await page.getByText(/This link no longer works/).waitFor();
    await expectAccessible(page);
  });
});
