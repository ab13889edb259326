import { act, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it } from "vitest";
import { alertDialog, type AlertButton } from "./alertDialog";
import { AlertDialogHost } from "./AlertDialogHost";

function ask(log: string[], buttons?: AlertButton[], message?: string) {
  act(() => alertDialog.alert("Delete event?", message, buttons));
}

const cancelAndDelete = (log: string[]): AlertButton[] => [
  { text: "Cancel", style: "cancel", onPress: () => log.push("cancel") },
  {
    text: "Delete",
    style: "destructive",
    onPress: () => {
      log.push("delete");
      // A follow-up question from a button must not be closed by that button's own press.
      alertDialog.alert("Deleted", "The event is gone.");
    },
  },
];

describe("alert dialog", () => {
  it("drops requests while no host is mounted", () => {
    expect(() => alertDialog.alert("Nobody listens")).not.toThrow();
    render(<AlertDialogHost />);
    expect(screen.queryByRole("alertdialog")).toBeNull();
  });

  it("shows the title, the message with its line breaks and one button per entry; a press closes first", async () => {
    const log: string[] = [];
    render(<AlertDialogHost />);
    ask(log, cancelAndDelete(log), "Line one\nLine two");
    const dialog = await screen.findByRole("alertdialog");
    expect(screen.getByRole("heading", { name: "Delete event?" })).toBeInTheDocument();
    expect(screen.getByText(/Line one/).textContent).toBe("Line one\nLine two");
    // The kit adds an unlabelled dismiss control for screen readers; the entries are the labelled ones.
    const labelled = screen.getAllByRole("button").filter((b) => b.textContent);
    expect(labelled.map((b) => b.textContent)).toEqual(["Cancel", "Delete"]);
    await userEvent.click(screen.getByRole("button", { name: "Delete" }));
    expect(log).toEqual(["delete"]);
    expect(await screen.findByRole("heading", { name: "Deleted" })).toBeInTheDocument();
    expect(dialog).not.toHaveTextContent("Delete event?");
  });

  it("Escape acts as the first cancel button; without one it only closes", async () => {
    const log: string[] = [];
    render(<AlertDialogHost />);
    ask(log, cancelAndDelete(log));
    await screen.findByRole("alertdialog");
    await userEvent.keyboard("{Escape}");
    expect(log).toEqual(["cancel"]);
    expect(screen.queryByRole("alertdialog")).toBeNull();

    ask(log, [{ text: "Delete", style: "destructive", onPress: () => log.push("delete") }]);
    await screen.findByRole("alertdialog");
    await userEvent.keyboard("{Escape}");
    expect(screen.queryByRole("alertdialog")).toBeNull();
    expect(log).toEqual(["cancel"]);
  });

  it("defaults to one OK button, and a new request replaces the open one", async () => {
    const log: string[] = [];
    render(<AlertDialogHost />);
    ask(log);
    expect(await screen.findByRole("button", { name: "OK" })).toBeInTheDocument();
    act(() => alertDialog.alert("Second question", undefined, [{ text: "Fine" }]));
    expect(await screen.findByRole("heading", { name: "Second question" })).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "OK" })).toBeNull();
    await userEvent.click(screen.getByRole("button", { name: "Fine" }));
    expect(screen.queryByRole("alertdialog")).toBeNull();
  });
});
