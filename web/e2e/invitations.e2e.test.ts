import { describe, expect, it } from "vitest";
import type { Invitation } from "@/invitations";
import { setUpDemoSuite } from "./support/demoSuite";
import { expectAccessible, openRoute, openSignedIn, standinControl } from "./support/signedInApp";

// Scheduling polls in Chromium against the stand-in: one sent from the form, a guest's vote through the
// control route reaching the open page, the confirmation and the booked event on the calendars page.

const { suite, token, api } = setUpDemoSuite();

describe("scheduling polls", { timeout: 120_000 }, () => {
  it("sends a poll, sees a guest's vote, confirms it and finds the event on the calendar", async () => {
    const page = await openSignedIn(suite, token(), "#/booking/invitations");
    await page.getByRole("button", { name: /^Coffee with the design team, Ready to confirm/ }).waitFor();
    await page.getByLabel("1 invitation ready to confirm").waitFor();
    await expectAccessible(page);

    await page.getByRole("button", { name: "New invitation" }).click();
    await page.getByRole("radio", { name: "30 minute call · 30 min" }).waitFor();
    const times = page.getByRole("checkbox");
    await times.first().waitFor();
    await times.nth(0).click();
    await times.nth(1).click();
    await page.getByText("2 times picked").waitFor();
    await page.getByRole("textbox", { name: "Guests" }).fill("river@example.com");
    await page.getByRole("textbox", { name: "Title (optional)" }).fill("Poll from the browser");
    await expectAccessible(page);
    await page.getByRole("button", { name: "Send invitation" }).click();

    await page.getByRole("heading", { name: "Poll from the browser" }).waitFor();
    await page.getByText("Waiting for votes").waitFor();
    const id = Number(/invitations\/(\d+)/.exec(page.url())![1]);
    const sent = await api<Invitation>(`me/invitations/${id}`);
    expect(sent.guests.map((g) => g.email)).toEqual(["river@example.com"]);

    // The vote is announced on the user's channel: the page must be listening before it is cast.
    const me = await api<{ id: number }>("auth/me");
    await expect
      .poll(
        async () => {
          const { body } = await suite.service.fetchJson("/__control/realtime");
          return (body as { data: { channels: Record<string, number> } }).data.channels[
            `private-users.${me.id}`
          ];
        },
        { timeout: 15_000 },
      )
      .toBeGreaterThan(0);
    await standinControl(suite, `invitations/${id}/votes`, {
      email: "river@example.com",
      option_ids: [sent.options[1]!.id],
    });
    // The vote reaches the open page through the real-time channel: no reload.
    await page.getByText("Works for everyone").waitFor();
    await page.getByText("Voted: river@example.com").waitFor();
    await page.getByText("1 of 1 voted").waitFor();
    // The voted time's button turns primary with a colour transition: checked once it has settled.
    await page.waitForFunction(() => document.getAnimations().every((a) => a.playState !== "running"));
    await expectAccessible(page);

    await page.getByRole("button", { name: "Confirm", exact: true }).click();
    await page.getByText("Invitation scheduled. It's in your calendar.").first().waitFor();
    await page.getByRole("button", { name: "View event" }).waitFor();
    expect(await page.getByRole("button", { name: /^Confirm/ }).count()).toBe(0);

    const booked = await api<Invitation>(`me/invitations/${id}`);
    expect(booked).toMatchObject({ state: "scheduled", confirmed_option_id: sent.options[1]!.id });
    const date = await page.evaluate((start) => {
      const d = new Date(start);
      return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")}`;
    }, sent.options[1]!.starts_at);
    await openRoute(page, "/calendars", { view: "day", date });
    await page.locator(".fc-event").filter({ hasText: "Poll from the browser" }).first().waitFor();
  });
});
