import { describe, expect, it } from "vitest";
import { makeAccount as account } from "@/test/calendarFixtures";
import type { BookingLink, BookingQuestion } from "@/booking/api";
import {
  bookingLinkDraft,
  bookingLinkPayload,
  cleanTypedSlug,
  isBookingLinkValid,
  isValidHandle,
  normalizeHandle,
  numberFromField,
  publicBookingPageUrl,
  selectedAccountId,
  slugFromTitle,
} from "./bookingLink";
import { changeQuestionType, moveQuestion, validateQuestions } from "./questions";

const stored: BookingLink = {
  ...bookingLinkDraft(undefined, [account(4)]),
  id: 9,
  title: "Chat",
  slug: "chat",
  url: "https://book.example/agenda/ana/chat",
  bookable: true,
  upcoming_bookings: 2,
  created_at: "2026-01-01T00:00:00Z",
  updated_at: "2026-01-01T00:00:00Z",
};

describe("slugs", () => {
  it.each([
    ["Café con Ñandú", "cafe-con-nandu"],
    ["  30 minute call!! ", "30-minute-call"],
    ["¡¿?!", ""],
    ["a".repeat(59) + " b", "a".repeat(59)],
  ])("the name %j suggests %j", (title, slug) => expect(slugFromTitle(title)).toBe(slug));

  it.each([
    ["My  Link!", "my-link-"],
    ["--Intro--call", "intro-call"],
    ["ÁB_c", "b-c"],
    ["x".repeat(70), "x".repeat(60)],
  ])("typing %j keeps %j", (typed, kept) => expect(cleanTypedSlug(typed)).toBe(kept));

  it("sends a typed slug without its trailing hyphen", () => {
    const draft = {
      ...bookingLinkDraft(undefined, [account(4)]),
      title: "My link",
      slug: cleanTypedSlug("My  Link!"),
    };
    expect(bookingLinkPayload(draft, 4).slug).toBe("my-link");
  });
});

describe("handles", () => {
  it.each([
    [" Studio-Nine ", true, "studio-nine"],
    ["ab", false, "ab"],
    ["abc", true, "abc"],
    ["-studio", false, "-studio"],
    ["studio-", false, "studio-"],
    ["x".repeat(31), false, "x".repeat(31)],
    ["estudio_9", false, "estudio_9"],
  ])("%j valid: %s, sent as %j", (typed, valid, sent) => {
    expect(isValidHandle(typed)).toBe(valid);
    expect(normalizeHandle(typed)).toBe(sent);
  });
});

describe("publicBookingPageUrl", () => {
  const site = "https://site.example//";
  it.each([
    [
      "the first link's base",
      [{ url: "https://book.example/eu/agenda/ana/chat" }],
      "https://book.example/eu/agenda/ana",
    ],
    [
      "the site when the first link has another shape",
      [{ url: "https://book.example/ana/chat" }],
      "https://site.example/agenda/ana",
    ],
    ["the site without links", [], "https://site.example/agenda/ana"],
  ])("takes %s", (_name, links, page) => {
    expect(publicBookingPageUrl("ana", links, undefined, site)).toBe(page);
    expect(publicBookingPageUrl("ana", links, "chat", site)).toBe(`${page}/chat`);
  });

  it("has no address without a handle", () => {
    expect(publicBookingPageUrl(null, [], undefined, site)).toBeNull();
  });
});

describe("the new link and its account", () => {
  const paused = account(1, { paused: true });
  const phone = account(2, { provider: "device" });
  const broken = account(3, { sync_error: true });
  const outlook = account(5, { provider: "microsoft" });

  it("starts into the first usable account, else 0", () => {
    expect(bookingLinkDraft(undefined, [paused, phone, broken, outlook]).calendar_account_id).toBe(5);
    expect(bookingLinkDraft(undefined, [paused, phone]).calendar_account_id).toBe(0);
    expect(bookingLinkDraft(undefined, []).availability).toMatchObject({
      mon: [{ from: "09:00", to: "17:00" }],
      fri: [{ from: "09:00", to: "17:00" }],
      sat: [],
      sun: [],
    });
  });

  it.each([
    ["a usable draft account", 5, false, 5],
    ["an unusable draft account while creating", 1, false, 4],
    ["an unusable account of a stored link", 1, true, 1],
  ])("keeps %s", (_name, draftAccount, editing, chosen) => {
    expect(selectedAccountId({ calendar_account_id: draftAccount }, [account(4), outlook], editing)).toBe(
      chosen,
    );
  });
});

describe("the body that is sent", () => {
  it("drops the read-only fields, trims texts, nulls empty ones and sends question ids only when stored", () => {
    const questions: BookingQuestion[] = [
      {
        id: 7,
        label: " Topic ",
        type: "select",
        options: [" A ", "", "B"],
        placeholder: "  ",
        required: true,
      },
      { label: "Agree", type: "checkbox", placeholder: "ignored", required: false },
    ];
    const draft = { ...bookingLinkDraft(stored, []), description: "  ", location: " Room 2 ", questions };
    const body = bookingLinkPayload(draft, 4);
    for (const key of ["id", "url", "bookable", "upcoming_bookings", "created_at", "updated_at"])
      expect(body).not.toHaveProperty(key);
    expect(body).toMatchObject({ calendar_account_id: 4, description: null, location: "Room 2" });
    expect(body.questions).toEqual([
      { id: 7, label: "Topic", type: "select", options: ["A", "B"], placeholder: null, required: true },
      { label: "Agree", type: "checkbox", placeholder: null, required: false },
    ]);
  });

  it.each([
    ["a valid link", {}, true],
    ["a blank name", { title: "  " }, false],
    ["an empty slug", { slug: "" }, false],
    ["481 minutes", { duration_minutes: 481 }, false],
    ["4 minutes", { duration_minutes: 4 }, false],
    ["480 minutes", { duration_minutes: 480 }, true],
    ["a buffer of 500 (the service's check)", { buffer_before_minutes: 500 }, true],
    [
      "overlapping hours",
      {
        availability: {
          ...stored.availability,
          tue: [
            { from: "09:00", to: "12:00" },
            { from: "11:00", to: "13:00" },
          ],
        },
      },
      false,
    ],
    [
      "a question without a label",
      { questions: [{ label: " ", type: "text", placeholder: null, required: false }] },
      false,
    ],
  ] as const)("%s: %s", (_name, change, valid) => {
    const body = bookingLinkPayload({ ...bookingLinkDraft(stored, []), ...change } as never, 4);
    expect(isBookingLinkValid(body)).toBe(valid);
  });
});

describe("number fields", () => {
  it.each([
    [" 15 ", 10, false, 15],
    ["", 10, false, 10],
    ["1.5", 10, false, 10],
    ["-5", 10, false, 10],
    ["", 10, true, null],
    ["abc", 10, true, null],
    ["0", null, true, 0],
  ])("%j over %s (nullable %s) stores %s", (text, current, nullable, stored) => {
    expect(numberFromField(text, current, nullable)).toBe(stored);
  });
});

describe("questions", () => {
  const select = (options: string[]): BookingQuestion => ({
    label: "Pick",
    type: "select",
    options,
    placeholder: null,
    required: false,
  });

  it.each([
    ["two choices", ["A", "B"], null],
    ["A and a differ", ["A", "a"], null],
    ["A twice after trimming, and an empty choice", ["A", " A ", ""], "options"],
    ["one filled choice", ["A", "  "], "options"],
    ["21 choices", Array.from({ length: 21 }, (_, i) => `c${i}`), "options"],
  ])("a select question with %s", (_name, options, problem) => {
    expect(validateQuestions([select(options)])).toEqual([problem]);
  });

  it("asks for a label first, and checks choices only of select questions", () => {
    expect(
      validateQuestions([
        { ...select([]), label: " " },
        { ...select([]), type: "text" },
      ]),
    ).toEqual(["label", null]);
  });

  it("keeps choices when a question becomes select, gives two empty ones otherwise, drops them for other types", () => {
    const text: BookingQuestion = { label: "Q", type: "text", placeholder: null, required: false };
    expect(changeQuestionType(text, "select").options).toEqual(["", ""]);
    expect(changeQuestionType(select(["A", "B", "C"]), "select").options).toEqual(["A", "B", "C"]);
    expect(changeQuestionType(select(["A", "B"]), "phone")).not.toHaveProperty("options");
  });

  it("moves by swapping with the neighbour, and not past either end", () => {
    expect(moveQuestion(["a", "b", "c"], 1, -1)).toEqual(["b", "a", "c"]);
    expect(moveQuestion(["a", "b", "c"], 1, 1)).toEqual(["a", "c", "b"]);
    expect(moveQuestion(["a", "b"], 0, -1)).toEqual(["a", "b"]);
    expect(moveQuestion(["a", "b"], 1, 1)).toEqual(["a", "b"]);
  });
});
