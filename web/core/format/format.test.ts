import { afterAll, describe, expect, it } from "vitest";
import { i18n } from "@/core/i18n/i18n";
import { setTimeZoneOverride } from "@/core/time/zone";
import { deviceName, formatDate, formatDuration, formatNumber, formatTime, providerDisplayName } from ".";

// The platform's formatters put narrow or no-break spaces in times; compare with plain spaces.
const plain = (text: string) => text.replace(/[\u202f\u00a0]/g, " ");
const savedTz = process.env.TZ;

afterAll(async () => {
  process.env.TZ = savedTz;
  setTimeZoneOverride(null);
  await i18n.changeLanguage("en-US");
});

describe.each([
  {
    lang: "en-US",
    time: "9:05 AM",
    shiftedTime: "4:00 PM",
    date: "Monday, January 5, 2026",
    number: "1,234.5",
    durations: ["45 min", "2 h", "2 h 5 min", "1 h 30 min"],
    ics: "Subscribed calendar",
  },
  {
    lang: "es-MX",
    time: "9:05 a.m.",
    shiftedTime: "4:00 p.m.",
    date: "Lunes, 5 de enero de 2026",
    number: "1,234.5",
    durations: ["45 min", "2 h", "2 h 5 min", "1 h 30 min"],
    ics: "Calendario suscrito",
  },
])("formatters in $lang", (c) => {
  it("format times, dates, numbers and durations", async () => {
    await i18n.changeLanguage(c.lang);
    expect(plain(formatTime(new Date(2026, 0, 5, 9, 5)))).toBe(c.time);
    expect(formatDate(new Date(2026, 0, 5), { dateStyle: "full" })).toBe(c.date);
    expect(formatNumber(1234.5)).toBe(c.number);
    expect([45, 120, 125, 90].map(formatDuration)).toEqual(c.durations);
  });

  it("show a service time in the display zone", async () => {
    await i18n.changeLanguage(c.lang);
    process.env.TZ = "America/Mexico_City";
    setTimeZoneOverride("Europe/Madrid");
    expect(plain(formatTime("2025-03-03T15:00:00Z"))).toBe(c.shiftedTime);
    setTimeZoneOverride(null);
  });

  it("name providers", async () => {
    await i18n.changeLanguage(c.lang);
    expect(
      ["google", "microsoft", "icloud", "ics", "device"].map((p) => providerDisplayName(p, "PC")),
    ).toEqual(["Google", "Outlook", "iCloud", c.ics, "PC"]);
  });
});

describe("deviceName", () => {
  it.each([
    ["Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/605.1.15", "Windows (escritorio)"],
    ["Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0)", "Mac (escritorio)"],
    ["Mozilla/5.0 (X11; Linux x86_64)", "Desktop (escritorio)"],
  ])("%s", (userAgent, name) => {
    expect(deviceName(userAgent)).toBe(name);
  });
});
