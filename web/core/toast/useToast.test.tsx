import { Toast } from "@heroui/react";
import { act, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ToastRegion } from "./ToastRegion";
import { showToast } from "./useToast";

afterEach(() => act(() => Toast.toast.clear()));

describe("toast service", () => {
  it("shows label, description and an action that receives hide", async () => {
    render(<ToastRegion />);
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
    render(<ToastRegion />);
    act(() => void showToast({ label: "Saved", actionLabel: "OK" }));
    await userEvent.click(await screen.findByRole("button", { name: "OK" }));
    await waitFor(() => expect(screen.queryByText("Saved")).not.toBeInTheDocument());
  });

  it("is a live region, a status or for failures an alert, and never a dialog", async () => {
    render(<ToastRegion />);
    act(() => void showToast({ label: "Saved", variant: "success" }));
    act(() => void showToast({ label: "The calendar is full.", variant: "danger" }));
    expect(await screen.findByRole("status")).toHaveTextContent("Saved");
    expect(screen.getByRole("alert")).toHaveTextContent("The calendar is full.");
    // What the single-key shortcuts look for before standing aside.
    expect(document.querySelector('[role="dialog"], [role="alertdialog"]')).toBeNull();
  });
});
