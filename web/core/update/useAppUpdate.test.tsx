import { act, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { I18nextProvider } from "react-i18next";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { i18n } from "@/core/i18n";
import { setTestLanguage } from "@/test/calendarI18n";
import { installFakeBridge, type FakeBridge } from "@/test/fakeBridge";
import { checkForUpdate, installUpdate, type InstallProgress } from "./updater";
import { UpdateScreen } from "./UpdateScreen";
import { useAppUpdate } from "./useAppUpdate";

const handle = { rid: 7, version: "1.0.1", currentVersion: "1.0.0", date: null, body: "" };
const check = "plugin:updater|check";
const install = "plugin:updater|download_and_install";
const restart = "plugin:process|restart";

let bridge: FakeBridge | undefined;
beforeEach(() => setTestLanguage("en-US"));
afterEach(async () => {
  // Forget the handle a test's check kept, so each test starts with none.
  if (bridge) {
    bridge.reply(check, null);
    await checkForUpdate();
  }
  bridge?.uninstall();
  bridge = undefined;
  vi.restoreAllMocks();
});

/** An installation that sends `messages` on its channel and then ends with `end` (a rejection or not). */
function installing(messages: InstallProgress[], end: { reject: unknown } | null = null) {
  return (args: unknown) => {
    const channel = (args as { onEvent: string }).onEvent;
    for (const message of messages) bridge!.deliver(channel, message);
    return end ? Promise.reject(end.reject) : null;
  };
}

const callsOf = (command: string) => bridge!.calls.filter((c) => c.command === command).length;
const focus = () => act(() => void window.dispatchEvent(new Event("focus")));
const settle = () => act(() => new Promise((done) => setTimeout(done, 0)));

function Harness() {
  const state = useAppUpdate();
  return state.required ? (
    <UpdateScreen
      failed={state.failed}
      isStarting={state.isStarting}
      onUpdate={() => void state.update()}
      progress={state.progress}
    />
  ) : null;
}
const renderHarness = () =>
  render(
    <I18nextProvider i18n={i18n}>
      <Harness />
    </I18nextProvider>,
  );

describe("installUpdate", () => {
  it.each([
    [
      "with a length",
      [
        { event: "Started", data: { contentLength: 200 } },
        { event: "Progress", data: { chunkLength: 50 } },
        { event: "Progress", data: { chunkLength: 101 } },
        { event: "Progress", data: { chunkLength: 49 } },
        { event: "Progress", data: { chunkLength: 10 } },
        { event: "Finished" },
      ],
      [0, 25, 76, 100, 100],
    ],
    [
      "without a length",
      [
        { event: "Started", data: {} },
        { event: "Progress", data: { chunkLength: 50 } },
        { event: "Finished" },
      ],
      [null, null],
    ],
  ] as [string, InstallProgress[], (number | null)[]][])(
    "reports progress %s, then restarts",
    async (_n, messages, want) => {
      bridge = installFakeBridge();
      bridge.reply(check, handle);
      bridge.reply(install, installing(messages));
      expect(await checkForUpdate()).toBe("available");
      const reported: (number | null)[] = [];
      expect(await installUpdate((p) => reported.push(p))).toBe("updating");
      expect(reported).toEqual(want);
      const sent = bridge.calls.map((c) => c.command);
      expect(sent.indexOf(restart)).toBeGreaterThan(sent.indexOf(install));
      expect(bridge.calls.find((c) => c.command === install)?.args).toMatchObject({ rid: 7 });
      expect(callsOf(restart)).toBe(1);
    },
  );

  it("checks once more when no update is kept, and answers none without installing", async () => {
    bridge = installFakeBridge();
    bridge.reply(check, null);
    expect(await installUpdate(() => {})).toBe("none");
    expect(callsOf(check)).toBe(1);
    expect(callsOf(install)).toBe(0);
  });
});

describe("useAppUpdate with the update screen", () => {
  it("shows nothing, however often the window gains focus, while no update is published", async () => {
    bridge = installFakeBridge();
    renderHarness();
    for (let i = 0; i < 5; i++) {
      await vi.waitFor(() => expect(callsOf(check)).toBe(i + 1));
      await settle();
      focus();
    }
    await vi.waitFor(() => expect(callsOf(check)).toBe(6));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(callsOf(install)).toBe(0);
  });

  it("shows a failure with the button enabled; the retry starts again from 0", async () => {
    bridge = installFakeBridge();
    bridge.reply("plugin:app|version", "1.0.0");
    bridge.reply(check, handle);
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    bridge.reply(
      install,
      installing(
        [
          { event: "Started", data: { contentLength: 100 } },
          { event: "Progress", data: { chunkLength: 50 } },
        ],
        { reject: "the download failed: Transferred a partial file" },
      ),
    );
    renderHarness();
    expect(await screen.findByRole("alert")).toHaveTextContent("We couldn't update. Try again.");
    expect(screen.getByRole("dialog")).toHaveAttribute("aria-modal", "true");
    expect(screen.getByRole("heading", { name: "A new version is out" })).toBeInTheDocument();
    expect(await screen.findByText("You have version 1.0.0")).toBeInTheDocument();
    expect(error).toHaveBeenCalledWith("App update failed", expect.anything());

    // The retry: the first message brings 0, and the line shows it while the download runs.
    let finish!: () => void;
    bridge.reply(install, (args: unknown) => {
      installing([{ event: "Started", data: { contentLength: 100 } }])(args);
      return new Promise<null>((ok) => (finish = () => ok(null)));
    });
    await userEvent.click(screen.getByRole("button", { name: /Update/ }));
    expect(await screen.findByText("Downloading… 0%")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: /Update/ })).toBeDisabled();
    expect(screen.queryByRole("alert")).toBeNull();

    // A focus while the button's installation runs starts nothing: no check, no second installation.
    const checks = callsOf(check);
    focus();
    focus();
    await settle();
    expect(callsOf(check)).toBe(checks);
    expect(callsOf(install)).toBe(2);
    await act(async () => finish());
    await vi.waitFor(() => expect(callsOf(restart)).toBe(1));
  });

  it("shows no progress line while the total is unknown", async () => {
    bridge = installFakeBridge();
    bridge.reply(check, handle);
    bridge.reply(install, (args: unknown) => {
      installing([
        { event: "Started", data: {} },
        { event: "Progress", data: { chunkLength: 5000 } },
      ])(args);
      return new Promise(() => {});
    });
    renderHarness();
    expect(await screen.findByRole("dialog")).toBeInTheDocument();
    await vi.waitFor(() => expect(screen.getByRole("button", { name: /Update/ })).toBeDisabled());
    expect(screen.queryByText(/Downloading/)).toBeNull();
  });

  it("sends nothing outside the host", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    renderHarness();
    focus();
    await settle();
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(error).not.toHaveBeenCalled();
    expect(await checkForUpdate().catch(() => "threw")).toBe("none");
  });
});
