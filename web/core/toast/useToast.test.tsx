import { Toast } from "@heroui/react";
import { act, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { showToast } from "./useToast";

afterEach(() => act(() => Toast.toast.clear()));

describe("toast service", () => {
  it("shows label, description and an action that receives hide", async () => {
    render(<Toast.Provider placement="bottom end" />);
    const onActionPress = vi.fn(({ hide }: { hide: () => void }) => hide());
    act(() => {
      showToast({
        label: "Continue in your browser.",
        description: "Copy the link",
        actionLabel: "Copy link",
        onActionPress,
        variant: "success",
      });
    });
    expect(await screen.findByText("Continue in your browser.")).toBeInTheDocument();
    expect(screen.getByText("Copy link", { selector: "button, button *" })).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Copy link" }));
    expect(onActionPress).toHaveBeenCalledTimes(1);
    await waitFor(() => expect(screen.queryByText("Continue in your browser.")).not.toBeInTheDocument());
  });

  it("closes an action toast without a handler when its action is pressed", async () => {
    render(<Toast.Provider placement="bottom end" />);
    act(() => void showToast({ label: "Saved", actionLabel: "OK" }));
    await userEvent.click(await screen.findByRole("button", { name: "OK" }));
    await waitFor(() => expect(screen.queryByText("Saved")).not.toBeInTheDocument());
  });
});
