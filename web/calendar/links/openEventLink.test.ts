import { renderHook, waitFor } from "@testing-library/react";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { shownToasts } from "@/test/toastRecorder";
import { setTestLanguage } from "@/test/calendarI18n";
import { openEventLink, useOpenEventLink } from "./openEventLink";

vi.mock("@/core/toast", () => import("@/test/toastRecorder"));
beforeAll(() => setTestLanguage("en-US"));

afterEach(() => vi.unstubAllGlobals());

describe("openEventLink", () => {
  it.each([
    ["https://meet.example.com/abc", true],
    ["HTTP://calendar.example.com/event?id=1", true],
    ["javascript:alert(1)", false],
    ["file:///etc/passwd", false],
    ["webcal://holidays.example.com/public.ics", false],
    ["mailto:sam@example.com", false],
    ["tel:+525512345678", false],
    ["ms-teams://join/abc", false],
    ["meet.example.com/abc", false],
    ["", false],
  ])("%j opened: %s", async (url, opened) => {
    const open = vi.fn(() => null);
    vi.stubGlobal("open", open);
    const result = await openEventLink(url);
    expect(result.kind).toBe(opened ? "opened" : "refused");
    expect(open).toHaveBeenCalledTimes(opened ? 1 : 0);
  });
});

it("a refused address tells the user, an opened one says nothing", async () => {
  vi.stubGlobal(
    "open",
    vi.fn(() => null),
  );
  shownToasts.length = 0;
  const { result } = renderHook(() => useOpenEventLink());
  result.current("https://meet.example.com/abc");
  result.current("javascript:alert(1)");
  await waitFor(() => expect(shownToasts).toHaveLength(1));
  expect(shownToasts[0]).toEqual({ label: "Something went wrong. Please try again.", variant: "danger" });
});
