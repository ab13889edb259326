import { act, fireEvent, screen, waitFor } from "@testing-library/react";
import { Link } from "react-router";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { makeEvent } from "@/test/calendarFixtures";
import { setSystemZone, setTestLanguage } from "@/test/calendarI18n";
import { renderCalendarPage, type SentRequest, type Service } from "@/test/calendarPages";
import { EventSearch } from "./EventSearch";
import { SearchPage } from "./SearchPage";

beforeAll(async () => {
  setSystemZone("America/Mexico_City");
  await setTestLanguage("en-US");
});
beforeEach(() => void vi.useFakeTimers({ shouldAdvanceTime: true }));
afterEach(() => void vi.useRealTimers());

// In the service's order, not the calendar's.
const found = [
  makeEvent({ id: 3, title: "Design review", location: "Room 4B" }),
  makeEvent({ id: 4, title: "Design day", all_day: true, starts_at: "2026-03-05", ends_at: "2026-03-06" }),
  makeEvent({
    id: 5,
    title: "Design sync",
    starts_at: "2026-03-03T15:00:00.000Z",
    ends_at: "2026-03-03T15:30:00.000Z",
    account: { id: 2, email: "ana@work.example", provider: "microsoft", color: "#9b6bdf" },
  }),
];
const answerSearch: Service = (r) => (r.path === "me/events/search" ? { data: found } : undefined);
const searches = (sent: SentRequest[]) =>
  sent.filter((r) => r.path === "me/events/search").map((r) => r.query.q);
const box = () => screen.getByRole("searchbox", { name: "Search events by name or place" });
const type = (text: string) => fireEvent.change(box(), { target: { value: text } });
const wait = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));

function openSearch(service: Service = answerSearch) {
  // mounted on every path, so the box is still there after it opened a result
  return renderCalendarPage(<EventSearch />, { path: "/", pattern: "*", state: null, service });
}

describe("the event search", () => {
  it("sends the trimmed text 250 ms after the last change once it has two characters", async () => {
    const { sent } = await openSearch();
    type("d");
    await wait(400);
    expect(searches(sent)).toEqual([]);
    expect(screen.queryByRole("button", { name: /Design review/ })).not.toBeInTheDocument();
    type(" de ");
    await wait(200);
    type(" des ");
    await wait(200);
    expect(searches(sent)).toEqual([]);
    await wait(60);
    await waitFor(() => expect(searches(sent)).toEqual(["des"]));
    expect(await screen.findByRole("button", { name: /Design review/ })).toHaveTextContent(
      /Tue, Mar 3, 2026 · 10:00\sAM · Room 4B · ana@example\.com/,
    );
    expect(screen.getByRole("button", { name: /Design day/ })).toHaveTextContent(
      "Thu, Mar 5, 2026 · All day · ana@example.com",
    );
    // In the calendar's order, each with the account it was found in.
    expect(screen.getAllByRole("button", { name: /^Design/ }).map((b) => b.textContent)).toEqual([
      expect.stringMatching(/^Design sync.*9:00\sAM · ana@work\.example$/),
      expect.stringMatching(/^Design review/),
      expect.stringMatching(/^Design day/),
    ]);
    // shortening to one character hides the results at once, before the pause ends
    type("d");
    expect(screen.queryByRole("button", { name: /Design review/ })).not.toBeInTheDocument();
  });

  it.each([
    ["no results", { data: [] }, "Nothing found for “xy”"],
    [
      "a failed search",
      { status: 500 },
      "The search didn't go through. Check your connection and try again.",
    ],
  ] as const)("with %s says so", async (_name, answer, text) => {
    await openSearch((r) => (r.path === "me/events/search" ? answer : undefined));
    type("xy");
    await wait(300);
    expect(await screen.findByText(text)).toBeVisible();
  });

  it("opens a result's page with the event and clears the box", async () => {
    await openSearch();
    type("design");
    await wait(300);
    fireEvent.click(await screen.findByRole("button", { name: /Design review/ }));
    await waitFor(() => expect(screen.getByTestId("location")).toHaveTextContent("/events/3"));
    expect(JSON.parse(screen.getByTestId("location").dataset.state!)).toEqual({ event: found[0] });
    expect(box()).toHaveValue("");
  });

  it("on its page searches the query a navigation brings, and starts over with the next one", async () => {
    const { sent } = await renderCalendarPage(
      <>
        <Link to="/search" state={{ query: "budget" }}>
          again
        </Link>
        <SearchPage />
      </>,
      { path: "/search", pattern: "/search", state: { query: "design" }, service: answerSearch },
    );
    expect(box()).toHaveValue("design");
    await waitFor(() => expect(box()).toHaveFocus());
    await wait(300);
    await screen.findByRole("button", { name: /Design review/ });
    fireEvent.click(screen.getByRole("link", { name: "again" }));
    await waitFor(() => expect(box()).toHaveValue("budget"));
    await wait(300);
    await waitFor(() => expect(searches(sent)).toEqual(["design", "budget"]));
  });
});
