import { afterEach, describe, expect, it } from "vitest";
import { setTimeZoneOverride } from "@/core/time/zone";
import { installFakeBridge, type FakeBridge } from "@/test/fakeBridge";
import { createBufferedChannel } from "@/import/bufferedChannel";
import { classifyDeepLink } from "./classifyDeepLink";
import { createDeepLinkReceiver } from "./deepLinks";
import { parseToolLink } from "./toolLink";

const wall = (y: number, m: number, d: number, h = 0, min = 0) => new Date(y, m - 1, d, h, min);
const tool = (link: string) => parseToolLink(new URL(link));
const draftOf = (link: string) => {
  const parsed = tool(link);
  if (parsed?.kind !== "new-event") throw new Error(`${link} is no new-event link`);
  return parsed.draft;
};

afterEach(() => setTimeZoneOverride(null));

describe("new-event links", () => {
  it.each([
    [
      "tembrio://new?start=2025-03-10&title=Dentist",
      { allDay: true, start: wall(2025, 3, 10), title: "Dentist" },
    ],
    ["tembrio://new?start=2025-03-10&title=Dentist&allDay=no", { allDay: false, start: wall(2025, 3, 10) }],
    ["tembrio:new?start=2025-03-10T09:00&end=2025-03-10T08:00", { start: wall(2025, 3, 10, 9), end: null }],
    ["tembrio://new/?start=2025-03-10T09:00&end=2025-03-10T10:30", { end: wall(2025, 3, 10, 10, 30) }],
    ["tembrio://new?start=2025-02-30&title=X", { start: null, allDay: false }],
    ["tembrio://new?start=2025-03-10T24:00", { start: null }],
    ["tembrio://new?start=2025-03-10T09:00:00.250", { start: wall(2025, 3, 10, 9) }],
    [`tembrio://new?title=${"a".repeat(201)}`, { title: "" }],
    [`tembrio://new?title=${"a".repeat(200)}`, { title: "a".repeat(200) }],
    ["tembrio://new?title=%20Team%0A%20sync%20", { title: "Team sync" }],
    ["tembrio://new?url=ftp://files.example.com/a", { meetingUrl: null }],
    ["tembrio://new?url=https://meet.example.com/x", { meetingUrl: "https://meet.example.com/x" }],
    [`tembrio://new?location=${"b".repeat(301)}`, { location: null }],
  ])("%s", (link, expected) => {
    expect(draftOf(link)).toMatchObject(expected);
  });

  it("reads a start with a zone as an instant shown on the display clock, one without as that clock", () => {
    setTimeZoneOverride("America/Mexico_City");
    expect(draftOf("tembrio://new?start=2025-03-10T09:00:00Z").start).toEqual(wall(2025, 3, 10, 3));
    expect(draftOf("tembrio://new?start=2025-03-10T09:00%2B01:00").start).toEqual(wall(2025, 3, 10, 2));
    expect(draftOf("tembrio://new?start=2025-03-10T09:00").start).toEqual(wall(2025, 3, 10, 9));
  });

  it.each([
    ["meeting=yes", true],
    ["meeting=0", false],
    ["meeting=maybe", null],
    ["", null],
  ])("reads the meeting flag %s as %s", (query, withMeeting) => {
    expect(tool(`tembrio://new?${query}`)).toMatchObject({ kind: "new-event", withMeeting });
  });
});

describe("other tool links", () => {
  it.each([
    ["tembrio://open?view=MONTH&date=2025-03-01", { kind: "open", view: "month", date: "2025-03-01" }],
    ["tembrio://open?view=quarter&date=2025-02-30", { kind: "open", view: null, date: null }],
    ["tembrio://availability", { kind: "availability" }],
    ["tembrio://search?q=%20team%20%20sync%20", { kind: "search", query: "team sync" }],
    [`tembrio://search?q=${"q".repeat(101)}`, { kind: "search", query: "" }],
    ["webcal://example.com/team.ics", { kind: "subscribe", url: "webcal://example.com/team.ics" }],
    ["webcals://example.com/a.ics", { kind: "subscribe", url: "webcals://example.com/a.ics" }],
    ["webcal:calendar.ics", null],
    [`webcal://example.com/${"x".repeat(2048)}`, null],
    ["tembrio://unknown", null],
  ])("%s", (link, expected) => {
    expect(tool(link)).toEqual(expected === null ? null : expect.objectContaining(expected));
  });
});

describe("classifyDeepLink", () => {
  const apiUrl = "https://api.example.com";

  it.each([
    ["tembrio://auth?code=abc", { kind: "auth", code: "abc" }],
    ["tembrio://auth", null],
    ["tembrio://e/Ab12Cd", { kind: "shared-event", token: "Ab12Cd" }],
    ["tembrio://e/Ab-12", null],
    ["tembrio://e/Ab12/more", null],
    ["tembrio://x/Ab12", null],
    // the sign-in's return as a web address on the API host; nothing else comes that way
    ["https://api.example.com/auth/?code=abc", { kind: "auth", code: "abc" }],
    ["https://api.example.com/oauth-done?intent=link&status=ok", { kind: "oauth-done", ok: true }],
    ["http://api.example.com/auth?code=abc", null],
    ["https://api.example.com:8443/auth?code=abc", null],
    ["https://other.example.com/auth?code=abc", null],
    ["https://api.example.com/e/Ab12", null],
    ["https://api.example.com/new?title=X", null],
    [
      "tembrio://oauth-done?provider=google&email=a%40b.c&intent=connect&status=ok",
      { kind: "oauth-done", ok: true, provider: "google", email: "a@b.c", intent: "connect", message: null },
    ],
    [
      "tembrio://oauth-done?provider=yahoo&status=OK&reason=not_registered",
      { kind: "oauth-done", ok: false, provider: null, intent: "", reason: "not_registered" },
    ],
  ])("%s", (link, expected) => {
    expect(classifyDeepLink(new URL(link), apiUrl)).toEqual(
      expected === null ? null : expect.objectContaining(expected),
    );
  });

  it("keeps at most 200 characters of an outcome's message", () => {
    const target = classifyDeepLink(new URL(`tembrio://oauth-done?status=error&message=${"m".repeat(500)}`));
    expect(target).toMatchObject({ kind: "oauth-done", message: "m".repeat(200) });
  });
});

describe("buffered channel", () => {
  it("keeps the last 20 pushes for the next subscriber, in order, then hands items on at once", () => {
    const channel = createBufferedChannel<number>();
    for (let i = 1; i <= 25; i++) channel.push(i);
    const seen: number[] = [];
    const remove = channel.subscribe((n) => seen.push(n));
    expect(seen).toEqual(Array.from({ length: 20 }, (_, i) => i + 6));
    channel.push(26);
    remove();
    channel.push(27);
    const later: number[] = [];
    channel.subscribe((n) => later.push(n));
    expect(seen.at(-1)).toBe(26);
    expect(later).toEqual([27]);
  });
});

describe("deep-link receiver", () => {
  let bridge: FakeBridge | undefined;
  afterEach(() => bridge?.uninstall());

  it("queues links until a subscriber listens, once per address, and drops other schemes", async () => {
    bridge = installFakeBridge();
    bridge.reply("plugin:deep-link|get_current", ["tembrio://new?title=A"]);
    const receiver = createDeepLinkReceiver("https://api.example.com");
    receiver.start();
    await Promise.resolve();
    receiver.deliver([
      "tembrio://new?title=A",
      "https://example.com/",
      "not a url",
      "webcal://x.org/a.ics",
      "https://api.example.com/auth?code=c",
    ]);
    bridge.deliver("deep-link://new-url", ["tembrio://new?title=A"]);

    const seen: string[] = [];
    receiver.subscribe((url) => seen.push(url.href));
    expect(seen).toEqual([
      "tembrio://new?title=A",
      "webcal://x.org/a.ics",
      "https://api.example.com/auth?code=c",
    ]);
    bridge.deliver("deep-link://new-url", ["tembrio://new?title=A"]);
    expect(seen).toHaveLength(4);
    expect(bridge.calls.filter((c) => c.command === "plugin:deep-link|get_current")).toHaveLength(1);
    expect(bridge.listenerCount("deep-link://new-url")).toBe(1);
  });

  it("does nothing outside the desktop host", () => {
    const receiver = createDeepLinkReceiver();
    const seen: URL[] = [];
    receiver.subscribe((url) => seen.push(url));
    receiver.deliver(["tembrio://availability"]);
    expect(seen).toEqual([]);
  });
});
