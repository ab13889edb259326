import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { describe, expect, it } from "vitest";
import { SingleChoice } from "./SingleChoice";

const sizes = ["Small", "Medium", "Large"] as const;
type Size = (typeof sizes)[number];

function Sizes({ initial, changes }: { initial: Size | null; changes: Size[] }) {
  const [value, setValue] = useState<Size | null>(initial);
  return (
    <>
      <button type="button">Before</button>
      <SingleChoice
        label="Size"
        choices={sizes}
        value={value}
        labelOf={(size) => size}
        onChange={(size) => {
          changes.push(size);
          setValue(size);
        }}
      />
    </>
  );
}

const checkedName = () =>
  screen
    .getAllByRole("radio")
    .filter((radio) => radio.getAttribute("aria-checked") === "true")
    .map((radio) => radio.textContent);

describe("single choice", () => {
  it("is a named radio group whose pill is chosen by a click, once per change", async () => {
    const user = userEvent.setup();
    const changes: Size[] = [];
    render(<Sizes initial="Medium" changes={changes} />);
    expect(screen.getByRole("radiogroup", { name: "Size" })).toBeInTheDocument();
    expect(screen.getByRole("radio", { name: "Medium" })).toBeChecked();
    await user.click(screen.getByRole("radio", { name: "Large" }));
    await user.click(screen.getByRole("radio", { name: "Large" }));
    expect(checkedName()).toEqual(["Large"]);
    expect(changes).toEqual(["Large"]);
  });

  it.each([
    { start: "Medium" as Size | null, keys: "{ArrowRight}", focused: "Large", chosen: ["Large"] },
    { start: "Medium" as Size | null, keys: "{ArrowDown}", focused: "Large", chosen: ["Large"] },
    { start: "Medium" as Size | null, keys: "{ArrowLeft}", focused: "Small", chosen: ["Small"] },
    { start: "Medium" as Size | null, keys: "{ArrowUp}", focused: "Small", chosen: ["Small"] },
    { start: "Large" as Size | null, keys: "{ArrowRight}", focused: "Small", chosen: ["Small"] },
    { start: "Small" as Size | null, keys: "{ArrowLeft}", focused: "Large", chosen: ["Large"] },
    { start: "Small" as Size | null, keys: "{ArrowRight}{ArrowRight}", focused: "Large", chosen: ["Large"] },
    { start: null, keys: " ", focused: "Small", chosen: ["Small"] },
    { start: null, keys: "{ArrowRight}", focused: "Medium", chosen: ["Medium"] },
  ])("from $start, Tab then $keys focuses and chooses $focused", async ({ start, keys, focused, chosen }) => {
    const user = userEvent.setup();
    render(<Sizes initial={start} changes={[]} />);
    await user.click(screen.getByRole("button", { name: "Before" }));
    await user.tab();
    expect(screen.getByRole("radio", { name: start ?? "Small" })).toHaveFocus();
    await user.keyboard(keys);
    expect(screen.getByRole("radio", { name: focused })).toHaveFocus();
    expect(checkedName()).toEqual(chosen);
  });

  it("is one tab stop: Tab leaves the group from the chosen pill", async () => {
    const user = userEvent.setup();
    render(
      <>
        <Sizes initial="Small" changes={[]} />
        <button type="button">After</button>
      </>,
    );
    await user.click(screen.getByRole("button", { name: "Before" }));
    await user.tab();
    await user.tab();
    expect(screen.getByRole("button", { name: "After" })).toHaveFocus();
  });
});
