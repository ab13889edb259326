import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { I18nextProvider } from "react-i18next";
import { beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { appConfig } from "@/core/config";
import { i18n } from "@/core/i18n";
import { setTestLanguage } from "@/test/calendarI18n";
import { shownToasts } from "@/test/toastRecorder";
import { mcpServerUrl } from "./addresses";
import { AssistantsPage } from "./AssistantsPage";

vi.mock("@/core/toast", () => import("@/test/toastRecorder"));

beforeAll(() => setTestLanguage("en-US"));
beforeEach(() => void (shownToasts.length = 0));

function openPage() {
  const user = userEvent.setup();
  render(
    <I18nextProvider i18n={i18n}>
      <AssistantsPage />
    </I18nextProvider>,
  );
  return user;
}

const command = `claude mcp add --transport http tembrio ${mcpServerUrl(appConfig.apiUrl)}`;

describe("the assistants page", () => {
  it("shows the command row under the first Claude Code step only", async () => {
    const user = openPage();
    for (const tab of ["Claude", "ChatGPT", "Others"]) {
      await user.click(screen.getByRole("radio", { name: tab }));
      expect(screen.queryByRole("textbox", { name: "Command" })).toBeNull();
      expect(screen.getAllByRole("textbox")).toHaveLength(1);
    }
    await user.click(screen.getByRole("radio", { name: "Claude Code" }));
    const steps = screen.getAllByRole("listitem").filter((li) => li.closest("ol"));
    expect(steps).toHaveLength(2);
    expect(within(steps[0]!).getByRole("textbox", { name: "Command" })).toHaveValue(command);
    expect(within(steps[1]!).queryByRole("textbox")).toBeNull();
  });

  it("copies the whole command, and says so; a refused clipboard says it failed", async () => {
    const user = openPage();
    await user.click(screen.getByRole("radio", { name: "Claude Code" }));
    const row = screen.getByRole("textbox", { name: "Command" }).parentElement!;
    await user.click(within(row).getByRole("button", { name: "Copy" }));
    expect(await navigator.clipboard.readText()).toBe(command);
    expect(shownToasts).toEqual([{ label: "Address copied", variant: "success" }]);

    vi.spyOn(navigator.clipboard, "writeText").mockRejectedValueOnce(new Error("denied"));
    await user.click(within(row).getByRole("button", { name: "Copy" }));
    expect(shownToasts[1]).toEqual({ label: "Something went wrong. Please try again.", variant: "danger" });
  });
});
