import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeAll, describe, expect, it } from "vitest";
import { I18nextProvider } from "react-i18next";
import { Link, MemoryRouter, Route, Routes, useLocation } from "react-router";
import { i18n } from "@/core/i18n";
import { setTestLanguage } from "@/test/calendarI18n";
import { HelpCenterPage } from "./HelpCenterPage";

function Where() {
  const { pathname, search } = useLocation();
  return <span data-testid="where">{pathname + search}</span>;
}

function open(entry: string) {
  render(
    <I18nextProvider i18n={i18n}>
      <MemoryRouter initialEntries={["/", entry]} initialIndex={1}>
        <Routes>
          <Route path="/help" element={<HelpCenterPage />} />
          <Route path="*" element={null} />
        </Routes>
        <Where />
        <Link to="/help?q=palette">Elsewhere</Link>
      </MemoryRouter>
    </I18nextProvider>,
  );
  return { user: userEvent.setup(), where: () => screen.getByTestId("where").textContent };
}

beforeAll(() => setTestLanguage("en-US"));

describe("the help centre page", () => {
  it("falls back to the index for an unknown article, and searches as the field changes", async () => {
    const { user, where } = open("/help?article=no-such-article");
    expect(screen.getByRole("heading", { level: 1, name: "Help Center" })).toBeInTheDocument();
    expect(screen.getByRole("heading", { name: "Topics" })).toBeInTheDocument();

    // One change, as a paste: the search runs once.
    await user.click(screen.getByRole("searchbox", { name: "Search the help" }));
    await user.paste("time zone");
    expect(where()).toBe("/help?q=time+zone");
    const status = screen.getByRole("status");
    expect(status).toHaveTextContent(/\d+ articles? found/);
    const first = screen.getByRole("link", { name: /^Time zone\W+In Calendar$/ });
    expect(within(first).getAllByText(/time|zone/i, { selector: "mark" }).length).toBeGreaterThan(0);

    await user.clear(screen.getByRole("searchbox"));
    expect(where()).toBe("/help");
    await user.paste("qwertyuiop");
    expect(screen.getByRole("status")).toHaveTextContent("Nothing found for “qwertyuiop”. Try other words.");

    // A query that arrives from elsewhere (a link, the history) replaces the field's text.
    await user.click(screen.getByRole("link", { name: "Elsewhere" }));
    expect(screen.getByRole("searchbox")).toHaveValue("palette");
    expect(screen.getByRole("status")).toHaveTextContent(/\d+ articles? found/);
  });

  it("opens an article with its key caps, its goto button and the rest of its topic", async () => {
    const { user, where } = open("/help?article=command-palette&q=palette");
    expect(screen.getByRole("heading", { level: 1, name: "Command palette" })).toBeInTheDocument();
    expect(screen.getAllByText("palette", { selector: "mark" }).length).toBeGreaterThan(0);
    expect(screen.getAllByText("K", { selector: "kbd *" }).length).toBeGreaterThan(0);
    expect(screen.getByRole("heading", { name: "More in Productivity" })).toBeInTheDocument();

    await user.click(screen.getByRole("link", { name: "In Productivity" }));
    expect(where()).toBe("/help?topic=productivity");
    await user.click(screen.getByRole("link", { name: "Search events" }));
    await user.click(screen.getByRole("button", { name: "Search events" }));
    expect(where()).toBe("/search");
  });

  it("shows the desktop topic with its seven articles", () => {
    open("/help?topic=desktop");
    expect(screen.getByRole("heading", { level: 1, name: "Desktop" })).toBeInTheDocument();
    expect(screen.getAllByRole("listitem")).toHaveLength(7);
    expect(screen.getByRole("link", { name: /^Floating widgets\W+New$/ })).toBeInTheDocument();
  });
});
