import { afterAll, describe, expect, it } from "vitest";
import { i18n } from "@/core/i18n/i18n";
import { setTimeZoneOverride } from "@/core/time/zone";
import {
  deviceName,
  formatAmount,
  formatDate,
  formatDateInText,
  formatDuration,
  formatHours,
  formatMoment,
  formatNumber,
  formatTime,
  providerDisplayName,
} from ".";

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
    inText: ["Thursday, December 17", "Wednesday", "March 5"],
    hours: ["11.7 h", "7 h", "3.2 h", "0.3 h"],
    amounts: ["10 minutes", "1 hour", "1 day", "1 week", "2 weeks"],
    moments: ["8:34 PM", "Dec 15, 8:34 PM", "Dec 15, 2025, 8:34 PM"],
  },
  {
    lang: "es-MX",
    time: "9:05 a.m.",
    shiftedTime: "4:00 p.m.",
    date: "Lunes, 5 de enero de 2026",
    number: "1,234.5",
    durations: ["45 min", "2 h", "2 h 5 min", "1 h 30 min"],
    ics: "Calendario suscrito",
    inText: ["jueves, 17 de diciembre", "miércoles", "5 de marzo"],
    hours: ["11.7 h", "7 h", "3.2 h", "0.3 h"],
    amounts: ["10 minutos", "1 hora", "1 día", "1 semana", "2 semanas"],
    moments: ["8:34 p.m.", "15 dic, 8:34 p.m.", "15 dic 2025, 8:34 p.m."],
  },
])("formatters in $lang", (c) => {
  it("format times, dates, numbers and durations", async () => {
    await i18n.changeLanguage(c.lang);
    expect(plain(formatTime(new Date(2026, 0, 5, 9, 5)))).toBe(c.time);
    expect(formatDate(new Date(2026, 0, 5), { dateStyle: "full" })).toBe(c.date);
    expect(formatNumber(1234.5)).toBe(c.number);
    expect([45, 120, 125, 90].map(formatDuration)).toEqual(c.durations);
  });

  it("write dates inside sentences in the language's own case, hours with one decimal and amounts in words", async () => {
    await i18n.changeLanguage(c.lang);
    expect([
      formatDateInText(new Date(2026, 11, 17), { weekday: "long", day: "numeric", month: "long" }),
      formatDateInText(new Date(2026, 11, 16), { weekday: "long" }),
      formatDateInText(new Date(2026, 2, 5), { day: "numeric", month: "long" }),
    ]).toEqual(c.inText);
    expect([700, 420, 190, 20].map(formatHours)).toEqual(c.hours);
    expect(
      [
        [10, "minutes"],
        [1, "hours"],
        [1, "days"],
        [1, "weeks"],
        [2, "weeks"],
      ].map(([n, unit]) => formatAmount(n as number, unit as "weeks")),
    ).toEqual(c.amounts);
  });

  it("give a moment's day unless it fell today, and its year unless it is this year's", async () => {
    await i18n.changeLanguage(c.lang);
    process.env.TZ = "America/Mexico_City";
    const now = new Date(2026, 11, 17, 9, 0);
    const moments = ["2026-12-18T02:34:00Z", "2026-12-16T02:34:00Z", "2025-12-16T02:34:00Z"];
    expect(moments.map((iso) => plain(formatMoment(iso, now)))).toEqual(c.moments);
    process.env.TZ = savedTz;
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
