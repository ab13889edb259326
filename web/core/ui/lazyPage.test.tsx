import { render, screen } from "@testing-library/react";
import { Component, type ReactNode } from "react";
import { describe, expect, it, vi } from "vitest";
import { lazyPage } from "./lazyPage";

function Greeting({ name }: { name: string }) {
  return <p>Hello {name}</p>;
}

class Boundary extends Component<{ children: ReactNode }, { error: string | null }> {
  override state = { error: null };
  static getDerivedStateFromError(error: Error) {
    return { error: error.message };
  }
  override render() {
    return this.state.error ? <p role="alert">{this.state.error}</p> : this.props.children;
  }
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

  it("hands a module that fails to load to the error boundary above it", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const Page = lazyPage(
      () => Promise.reject<{ Greeting: typeof Greeting }>(new Error("no such module")),
      "Greeting",
    );
    render(
      <Boundary>
        <Page name="Ada" />
      </Boundary>,
    );
    expect(await screen.findByRole("alert")).toHaveTextContent("no such module");
  });
});
