import { render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { lazyPage } from "./lazyPage";

function Greeting({ name }: { name: string }) {
  return <p>Hello {name}</p>;
}

describe("a page loaded when first shown", () => {
  it("draws nothing until its module has run, then the page with its props; later mounts draw it at once", async () => {
    let finish!: (module: { Greeting: typeof Greeting }) => void;
    const load = vi.fn(() => new Promise<{ Greeting: typeof Greeting }>((resolve) => (finish = resolve)));
    const Page = lazyPage(load, "Greeting");

    const first = render(<Page name="Ada" />);
    expect(first.container).toBeEmptyDOMElement();
    finish({ Greeting });
    expect(await screen.findByText("Hello Ada")).toBeInTheDocument();
    first.unmount();

    const again = render(<Page name="Grace" />);
    expect(again.container).toHaveTextContent("Hello Grace");
    expect(load).toHaveBeenCalledTimes(1);
  });

  it("says so when its module fails to load, with a way to try again", async () => {
    const Page = lazyPage(
      () => Promise.reject<{ Greeting: typeof Greeting }>(new Error("no such module")),
      "Greeting",
    );
    render(<Page name="Ada" />);
    expect(await screen.findByRole("alert")).toBeInTheDocument();
    expect(screen.getByRole("button")).toBeInTheDocument();
  });
});
