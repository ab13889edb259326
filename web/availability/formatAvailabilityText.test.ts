import { describe, expect, it } from "vitest";
import { formatAvailabilityText, type FreeRange } from "./formatAvailabilityText";

// Mexico City is six hours behind UTC all year.
const zone = "America/Mexico_City";
const local = (wallClock: string): string =>
  new Date(Date.parse(`${wallClock}Z`) + 6 * 3_600_000).toISOString();
const range = (from: string, to: string): FreeRange => ({ starts_at: local(from), ends_at: local(to) });

// Monday 8 December 2025: a morning, then 22:00 to 02:00 of the next day.
const slots = [range("2025-12-08T09:00", "2025-12-08T13:30"), range("2025-12-08T22:00", "2025-12-09T02:00")];
const texts = { heading: "Free:", empty: "Nothing free." };

describe("formatAvailabilityText", () => {
  it.each([
    ["es-MX", "list", "Free:\n• Lun 8 dic: 9:00–13:30, 22:00–24:00\n• Mar 9 dic: 0:00–2:00"],
    ["es-MX", "compact", "Free: Lun 8 dic 9–13:30, 22–24 · Mar 9 dic 0–2"],
    [
      "en-US",
      "list",
      "Free:\n• Mon Dec 8: 9:00 AM–1:30 PM, 10:00 PM–12:00 AM\n• Tue Dec 9: 12:00 AM–2:00 AM",
    ],
    ["en-US", "compact", "Free: Mon Dec 8 9 AM–1:30 PM, 10 PM–12 AM · Tue Dec 9 12 AM–2 AM"],
  ] as const)("cuts at the recipient's midnight in %s, %s", (language, format, text) => {
    // The narrow no-break space some date libraries put before AM/PM is written as a plain blank.
    expect(formatAvailabilityText({ slots, zone, format, language, texts })).toBe(text);
  });

  it("writes the days of the recipient's zone, and keeps ':00' of the heading's offset", () => {
    const text = formatAvailabilityText({
      slots,
      zone: "Asia/Tokyo",
      format: "compact",
      language: "en-US",
      texts: { ...texts, heading: "Free (GMT+09:00):" },
    });
    expect(text).toBe("Free (GMT+09:00): Tue Dec 9 12 AM–4:30 AM, 1 PM–5 PM");
  });

  it.each([
    [undefined, "Nothing free."],
    ["Book: https://site.example/alex/call", "Nothing free.\n\nBook: https://site.example/alex/call"],
  ])("gives only the empty text with no free time (booking line %j)", (booking, text) => {
    for (const format of ["list", "compact"] as const)
      expect(
        formatAvailabilityText({ slots: [], zone, format, language: "es-MX", texts: { ...texts, booking } }),
      ).toBe(text);
  });

  it("puts the booking line after a blank line", () => {
    const text = formatAvailabilityText({
      slots: slots.slice(0, 1),
      zone,
      format: "list",
      language: "es-MX",
      texts: { ...texts, booking: "Book: x" },
    });
    expect(text).toBe("Free:\n• Lun 8 dic: 9:00–13:30\n\nBook: x");
  });
});
