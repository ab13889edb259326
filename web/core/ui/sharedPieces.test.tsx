import { act, fireEvent, render, screen } from "@testing-library/react";
import { I18nextProvider } from "react-i18next";
import { afterEach, describe, expect, it, vi } from "vitest";
import { i18n } from "@/core/i18n";
import * as shell from "@/core/ui";
import { useSystemPrefersDark } from "@/core/theme";
import { setFakeColorScheme } from "@/test/colorScheme";
import { PendingContent } from "./PendingContent";
import { SkeletonGroup, SkeletonText, skeletonSizes } from "./Skeleton";

afterEach(() => vi.restoreAllMocks());

const animatedIcons = Object.entries(shell).filter(([name]) => name.endsWith("AnimatedIcon"));

describe("animated icons", () => {
  it("are the twelve the pages use", () => {
    expect(animatedIcons.map(([name]) => name).sort()).toEqual(
      [
        "Calendar",
        "Help",
        "Home",
        "Link",
        "MessageCircle",
        "Moon",
        "Phone",
        "Refresh",
        "Settings",
        "Sun",
        "Users",
        "Visibility",
      ].map((name) => `${name}AnimatedIcon`),
    );
  });

  it.each(animatedIcons)("%s is hidden from assistive technology, 1.25 rem, unless told", (_name, Icon) => {
    const Component = Icon as (props: Record<string, unknown>) => React.ReactElement;
    const { container, rerender } = render(<Component shown />);
    const icon = container.firstElementChild!;
    expect(icon).toHaveAttribute("aria-hidden", "true");
    expect(icon.getAttribute("class")).toContain("size-5");
    rerender(<Component shown aria-label="Mark" className="size-8" />);
    expect(screen.getByRole("img", { name: "Mark" }).getAttribute("class")).not.toContain("size-5");
  });

  it("plays a drawn icon's motion when its button is entered or focused", () => {
    const animate = vi.fn();
    Object.defineProperty(SVGElement.prototype, "animate", { value: animate, configurable: true });
    render(
      <button type="button">
        <shell.RefreshAnimatedIcon /> Sync
      </button>,
    );
    const button = screen.getByRole("button");
    fireEvent.pointerEnter(button);
    fireEvent.focus(button);
    expect(animate).toHaveBeenCalledTimes(2);
    delete (SVGElement.prototype as { animate?: unknown }).animate;
  });

  it("strikes the eye through while the field shows its text", () => {
    const { container, rerender } = render(<shell.VisibilityAnimatedIcon shown={false} />);
    const slash = () => container.querySelector("path[stroke-dasharray]")!;
    expect(slash()).toHaveAttribute("stroke-dashoffset", "26");
    rerender(<shell.VisibilityAnimatedIcon shown />);
    expect(slash()).toHaveAttribute("stroke-dashoffset", "0");
  });
});

describe("busy pieces", () => {
  it("show a spinner in front of a button's content only while pending", () => {
    const { container, rerender } = render(<PendingContent pending={false}>Save</PendingContent>);
    expect(container.textContent).toBe("Save");
    expect(container.childElementCount).toBe(0);
    rerender(<PendingContent pending>Save</PendingContent>);
    expect(container.childElementCount).toBe(1);
    expect(container.textContent).toContain("Save");
  });

  it("announce a loading region with skeleton lines of each text size", async () => {
    await i18n.changeLanguage("en-US");
    render(
      <I18nextProvider i18n={i18n}>
        <SkeletonGroup>
          {Object.keys(skeletonSizes).map((size) => (
            <SkeletonText key={size} size={size as keyof typeof skeletonSizes} width="w-1/2" />
          ))}
        </SkeletonGroup>
      </I18nextProvider>,
    );
    const region = screen.getByRole("status", { name: "Loading…" });
    expect(region).toHaveAttribute("aria-busy", "true");
    const lines = region.querySelectorAll("[data-skeleton-size]");
    expect([...lines].map((l) => l.getAttribute("data-skeleton-size"))).toEqual([
      "xs",
      "sm",
      "base",
      "lg",
      "xl",
      "2xl",
      "3xl",
    ]);
    expect(lines[6]!.className).toContain(skeletonSizes["3xl"].line);
  });
});

describe("system colour scheme", () => {
  it("is one subscription that re-renders its readers when the system changes", () => {
    const scheme = setFakeColorScheme(false);
    function Reader() {
      return <span>{useSystemPrefersDark() ? "dark" : "light"}</span>;
    }
    render(<Reader />);
    expect(screen.getByText("light")).toBeInTheDocument();
    act(() => scheme.set(true));
    expect(screen.getByText("dark")).toBeInTheDocument();
  });
});

describe("the failed-load card", () => {
  it.each([
    [
      "no connection",
      { status: "FETCH_ERROR", error: "TypeError: Failed to fetch" },
      "We couldn't reach the server. Check your connection.",
    ],
    [
      "a timeout",
      { status: "TIMEOUT_ERROR", error: "AbortError" },
      "We couldn't reach the server. Check your connection.",
    ],
    [
      "a JSON server error",
      { status: 500, data: { errors: [] } },
      "The server couldn't complete the request. Please try again in a moment.",
    ],
    [
      "an HTML error page",
      { status: "PARSING_ERROR", originalStatus: 502, data: "<html>", error: "x" },
      "The server couldn't complete the request. Please try again in a moment.",
    ],
    ["a refusal", { status: 403, data: { errors: [] } }, "Something went wrong. Please try again."],
    ["no error given", undefined, "Something went wrong. Please try again."],
  ])("after %s says what failed and offers to try again", (_name, error, text) => {
    const onRetry = vi.fn();
    render(
      <I18nextProvider i18n={i18n}>
        <shell.LoadFailedCard error={error} onRetry={onRetry} />
      </I18nextProvider>,
    );
    expect(screen.getByText(text)).toBeVisible();
    fireEvent.click(screen.getByRole("button", { name: "Try again" }));
    expect(onRetry).toHaveBeenCalledTimes(1);
  });
});
