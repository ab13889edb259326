import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import type { BookingEntry, BookingLink } from "@/booking";
import { setUpDemoSuite } from "./support/demoSuite";
import { expectAccessible, openSignedIn } from "./support/signedInApp";

// The booking section in Chromium against the stand-in's demo account: a new link with a question, its
// public page, and the demo bookings moved and cancelled.

const { suite, token, api } = setUpDemoSuite();

const toast = (page: Page, text: string) => page.getByText(text, { exact: true }).first().waitFor();

describe("booking links", { timeout: 90_000 }, () => {
  it("creates a link with a question, shows it on the booking page, and opens its public page", async () => {
    const page = await openSignedIn(suite, token(), "#/booking");
    const pageCard = page.locator('[data-booking-card="page"]');
    await pageCard.getByText(`${suite.service.url}/agenda/alex-rivera`, { exact: true }).waitFor();
    await page.locator('[data-booking-link="30-min"]').waitFor();
    await expectAccessible(page);

    await page.getByRole("button", { name: "New link" }).last().click();
    await page.getByRole("heading", { name: "New link" }).waitFor();
    await page.getByRole("textbox", { name: "Name" }).fill("Café con Ñandú");
    await expect
      .poll(() => page.getByRole("textbox", { name: "Address" }).inputValue())
      .toBe("cafe-con-nandu");
    await page.getByText(`Your link: ${suite.service.url}/agenda/alex-rivera/cafe-con-nandu`).waitFor();
    await page.getByRole("button", { name: "Add question" }).click();
    await page.getByRole("textbox", { name: "Question 1" }).fill("What should we cover?");
    await page.getByRole("radio", { name: "Long text" }).check({ force: true });
    await expectAccessible(page);
    await page.getByRole("button", { name: "Save" }).click();
    await toast(page, "Link created.");

    const card = page.locator('[data-booking-link="cafe-con-nandu"]');
    await card.getByRole("button", { name: "Café con Ñandú" }).waitFor();
    await card.getByText("30 min · No upcoming bookings").waitFor();
    const links = await api<BookingLink[]>("me/booking-links");
    const made = links.find((l) => l.slug === "cafe-con-nandu");
    expect(made?.questions).toEqual([
      expect.objectContaining({ label: "What should we cover?", type: "textarea", required: false }),
    ]);

    // Outside the desktop host the address opens in a new tab of the browser.
    const opened = page.context().waitForEvent("page");
    await card.getByRole("button", { name: "Open in browser" }).click();
    const publicPage = await opened;
    await publicPage.waitForLoadState();
    expect(publicPage.url()).toBe(`${suite.service.url}/agenda/alex-rivera/cafe-con-nandu`);
    await publicPage.getByRole("heading", { name: "Café con Ñandú" }).waitFor();
  });

  it("shows the service's error under its field", async () => {
    const page = await openSignedIn(suite, token(), "#/booking/link");
    await page.getByRole("heading", { name: "New link" }).waitFor();
    await page.getByRole("textbox", { name: "Name" }).fill("Another call");
    await page.getByRole("textbox", { name: "Address" }).fill("30-min");
    await page.getByRole("button", { name: "Save" }).click();
    const address = page.getByRole("textbox", { name: "Address" });
    await expect.poll(() => address.getAttribute("aria-invalid")).toBe("true");
    await page.getByText("You already have a link with this address.").first().waitFor();
    await expectAccessible(page);
  });
});

describe("the public page profile", { timeout: 90_000 }, () => {
  it("uploads a photo in place of the initials", async () => {
    const page = await openSignedIn(suite, token(), "#/booking/profile");
    await page.getByRole("textbox", { name: "Name on the page" }).waitFor();
    await page.getByText("AR", { exact: true }).waitFor();
    const png = Buffer.from(
      "89504e470d0a1a0a0000000d4948445200000001000000010806000000" +
        "1f15c4890000000d49444154789c6360f8cfc0f01f0005ff02fe0d0a2db40000000049454e44ae426082",
      "hex",
    );
    await page
      .locator('[data-image-input="avatar"]')
      .setInputFiles({ name: "me.png", mimeType: "image/png", buffer: png });
    await toast(page, "Image saved.");
    await page.getByRole("img", { name: "Alex Rivera" }).waitFor();
    await page.getByRole("button", { name: "Remove photo" }).waitFor();
    await expectAccessible(page);
  });
});

describe("bookings", { timeout: 90_000 }, () => {
  it("moves a booking to a free time of its day and cancels another", async () => {
    const before = await api<BookingEntry[]>("me/bookings?scope=upcoming");
    const jordan = before.find((b) => b.name === "Jordan Park")!;
    const riley = before.find((b) => b.name === "Riley Gomez")!;

    const page = await openSignedIn(suite, token(), "#/booking/bookings");
    const jordanCard = page.locator(`[data-booking="${jordan.id}"]`);
    await jordanCard.getByText("Jordan Park").waitFor();
    await page.locator(`[data-booking="${riley.id}"]`).getByText("Rescheduled").waitFor();
    await expectAccessible(page);

    // The first day with free times, in the page's zone, as the dialog asks for them.
    const zone = await page.evaluate(() => Intl.DateTimeFormat().resolvedOptions().timeZone);
    const dayOf = (instant: number) => new Date(instant).toLocaleDateString("en-CA", { timeZone: zone });
    const free = await fetch(
      `${suite.service.url}/api/v1/public/booking/links/alex-rivera/30-min/slots?` +
        new URLSearchParams({
          from: dayOf(Date.now() + 86_400_000),
          to: dayOf(Date.now() + 8 * 86_400_000),
          tz: zone,
        }),
    ).then((r) => r.json() as Promise<{ data: { slots: { starts_at: string }[] } }>);
    const target = free.data.slots[0]!.starts_at;

    await jordanCard.getByRole("button", { name: "Reschedule" }).click();
    await jordanCard.getByRole("heading", { name: "New date" }).waitFor();
    await jordanCard.getByLabel("Date", { exact: true }).fill(dayOf(Date.parse(target)));
    const slots = jordanCard.getByRole("radiogroup", { name: "Free times" });
    await slots.waitFor();
    await slots.getByRole("radio").first().check({ force: true });
    await expectAccessible(page);
    await jordanCard.getByRole("button", { name: "Reschedule", exact: true }).click();
    await toast(page, "Booking rescheduled. We emailed them.");
    await expect
      .poll(async () =>
        (await api<BookingEntry[]>("me/bookings?scope=upcoming")).find((b) => b.id === jordan.id),
      )
      .toMatchObject({ starts_at: target, rescheduled_from: jordan.starts_at });

    const rileyCard = page.locator(`[data-booking="${riley.id}"]`);
    await rileyCard.getByRole("button", { name: "Cancel booking" }).click();
    const question = page.getByRole("alertdialog");
    await question.getByText("We'll email them and remove it from your calendar.").waitFor();
    await question.getByRole("button", { name: "Cancel booking" }).press("Enter");
    await toast(page, "The booking was cancelled.");
    await rileyCard.getByText("You cancelled it").waitFor();
    expect(await rileyCard.getByRole("button").count()).toBe(0);
  });
});
