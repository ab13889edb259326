import { act, configure, fireEvent, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import type { CalendarAccount } from "@/accounts/api";
import { i18n } from "@/core/i18n";
import { shownToasts as toasts } from "@/test/toastRecorder";
import { recordFetch, type SentRequest } from "@/test/apiFixture";
import { fieldError, renderPages } from "@/test/authPages";
import { AlertDialogHost } from "@/core/shell";
import { CalendarAccountCard } from "./CalendarAccountCard";
import { DeviceCalendarContext, noDeviceCalendar, type DeviceCalendarSeam } from "./deviceSeam";
import { ConnectAccountButtons } from "./ConnectAccountButtons";
import type { ConnectProvider } from "./useConnectProvider";

vi.mock("@/core/toast", () => import("@/test/toastRecorder"));
configure({ asyncUtilTimeout: 5_000 });

type Reply = { status: number; body?: unknown };

/** The service behind the global fetch, as method, path and body; a reply may wait until the test lets it go. */
function serve(respond: (request: SentRequest) => Reply | Promise<Reply>) {
  const sent = recordFetch(respond);
  return {
    get seen() {
      return sent.map(({ method, path, body }) => ({ method, path, body: body ?? null }));
    },
  };
}

const account = (overrides: Partial<CalendarAccount> = {}): CalendarAccount => ({
  id: 7,
  provider: "google",
  email: "ana@example.com",
  color: "#ea6b4e",
  sync_error: false,
  last_synced_at: "2026-03-03T15:05:00Z",
  paused: false,
  ...overrides,
});

const idle: ConnectProvider = { connect: () => Promise.resolve(), connecting: null };

function renderCard(a: CalendarAccount, connection: ConnectProvider = idle) {
  return renderPages({ "/accounts": <CalendarAccountCard account={a} connection={connection} /> }, [
    "/accounts",
  ]);
}

beforeAll(() => i18n.changeLanguage("en-US"));
beforeEach(() => {
  toasts.length = 0;
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe("calendar choice", { timeout: 20_000 }, () => {
  it("hides a calendar at once and shows it again when the service refuses", async () => {
    let refuse: (reply: Reply) => void = () => {};
    const service = serve((request) => {
      if (request.method === "GET")
        return {
          status: 200,
          body: {
            data: [
              { id: 1, name: "ana@example.com", color: null, visible: true, primary: true },
              { id: 2, name: "Birthdays", color: "#2fb380", visible: true, primary: false },
            ],
          },
        };
      return new Promise<Reply>((resolve) => (refuse = resolve));
    });
    await renderCard(account());
    await userEvent.click(screen.getByRole("button", { name: "Calendars" }));

    const primary = await screen.findByRole("switch", { name: /ana@example.com/ });
    const birthdays = screen.getByRole("switch", { name: "Birthdays" });
    expect(primary).toBeDisabled();
    expect(primary).toBeChecked();

    await userEvent.click(birthdays);
    expect(birthdays).not.toBeChecked();
    expect(service.seen.at(-1)).toEqual({
      method: "PATCH",
      path: "me/calendar-accounts/7/calendars",
      body: { calendars: [{ id: 2, visible: false }] },
    });

    await act(async () => refuse({ status: 500, body: { errors: [{ title: "Provider is down" }] } }));
    await waitFor(() => expect(birthdays).toBeChecked());
    expect(toasts).toEqual([{ label: "Provider is down", variant: "danger" }]);
  });

  it("says why the calendars could not load", async () => {
    serve(() => ({ status: 404, body: { errors: [{ title: "No such account" }] } }));
    await renderCard(account());
    await userEvent.click(screen.getByRole("button", { name: "Calendars" }));
    expect(await screen.findByRole("alert")).toHaveTextContent("No such account");
  });
});

describe("colour", { timeout: 20_000 }, () => {
  it("sends a colour from the system chooser exactly as the chooser reports it", async () => {
    const service = serve(() => ({ status: 200, body: { data: null } }));
    await renderCard(account());
    const colorButton = screen.getByRole("button", { name: "Change color" });
    await userEvent.click(colorButton);
    expect(colorButton).toHaveAttribute("aria-expanded", "true");

    fireEvent.input(screen.getByLabelText("Other color"), { target: { value: "#12ab9f" } });
    await userEvent.click(screen.getByRole("button", { name: "Save color" }));

    await waitFor(() => expect(colorButton).toHaveAttribute("aria-expanded", "false"));
    expect(service.seen.filter((r) => r.method === "PATCH")).toEqual([
      { method: "PATCH", path: "me/calendar-accounts/7", body: { color: "#12ab9f" } },
    ]);
    expect(colorButton).toHaveStyle({ backgroundColor: "#12ab9f" });
  });

  it("keeps a picked swatch when the panel closes unsaved, and a refused save keeps the panel open", async () => {
    const service = serve(() => ({ status: 500, body: { errors: [{ title: "Try later" }] } }));
    await renderCard(account());
    const colorButton = screen.getByRole("button", { name: "Change color" });
    await userEvent.click(colorButton);
    const swatches = within(screen.getByRole("listbox", { name: "Change color" })).getAllByRole("option");
    expect(swatches).toHaveLength(8);
    await userEvent.click(swatches[2]!);
    await userEvent.click(colorButton);
    await userEvent.click(colorButton);
    await userEvent.click(screen.getByRole("button", { name: "Save color" }));

    await waitFor(() => expect(toasts).toEqual([{ label: "Try later", variant: "danger" }]));
    expect(service.seen.at(-1)?.body).toEqual({ color: "#4f8fe8" });
    expect(colorButton).toHaveAttribute("aria-expanded", "true");
  });
});

describe("reconnect", { timeout: 20_000 }, () => {
  it("opens the iCloud dialog with the account's e-mail and the focus on the password", async () => {
    serve(() => ({ status: 500 }));
    await renderCard(account({ provider: "icloud", email: "ana@icloud.com", sync_error: true }));
    expect(screen.getByText("iCloud removed access. Connect it again.")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Calendars" })).toBeNull();

    await userEvent.click(screen.getByRole("button", { name: "Reconnect" }));
    const dialog = await screen.findByRole("dialog");
    expect(within(dialog).getByLabelText("Apple ID")).toHaveValue("ana@icloud.com");
    await waitFor(() => expect(within(dialog).getByLabelText("App-specific password")).toHaveFocus());
  });

  it("opens the subscription dialog with the old name and an empty link", async () => {
    serve(() => ({ status: 500 }));
    await renderCard(account({ provider: "ics", email: "Team holidays", sync_error: true }));
    expect(
      screen.getByText("The link stopped working. Paste it again or ask for a new one."),
    ).toBeInTheDocument();

    await userEvent.click(screen.getByRole("button", { name: "Reconnect" }));
    const dialog = await screen.findByRole("dialog");
    expect(within(dialog).getByLabelText("Name (optional)")).toHaveValue("Team holidays");
    const link = within(dialog).getByLabelText("Calendar link");
    expect(link).toHaveValue("");
    await waitFor(() => expect(link).toHaveFocus());
  });

  it("starts a browser connection for a Google account, and waits while another one is starting", async () => {
    serve(() => ({ status: 500 }));
    const connect = vi.fn(() => Promise.resolve());
    await renderCard(account({ sync_error: true }), { connect, connecting: null });
    await userEvent.click(screen.getByRole("button", { name: "Reconnect" }));
    expect(connect).toHaveBeenCalledWith("google");

    await renderCard(account({ id: 8, sync_error: true }), { connect, connecting: "microsoft" });
    expect(screen.getAllByRole("button", { name: "Reconnect" })[1]).toBeDisabled();
  });
});

describe("sync now", { timeout: 20_000 }, () => {
  it.each<[string, Reply, object]>([
    ["a started sync", { status: 202, body: { data: null } }, { label: "Syncing your events" }],
    [
      "a sync asked too often",
      { status: 429, body: { errors: [{ title: "Wait a minute before syncing again." }] } },
      { label: "Wait a minute before syncing again.", variant: "danger" },
    ],
  ])("%s", async (_name, reply, toast) => {
    const service = serve(() => reply);
    await renderCard(account());
    await userEvent.click(screen.getByRole("button", { name: "Sync now" }));
    await waitFor(() => expect(toasts).toEqual([toast]));
    expect(service.seen).toEqual([{ method: "POST", path: "me/calendar-accounts/7/sync", body: null }]);
  });

  it("leaves another device's calendar to that device", async () => {
    const service = serve(() => ({ status: 500 }));
    await renderCard(account({ provider: "device", email: "Ana's phone", installation_id: "other" }));
    await userEvent.click(screen.getByRole("button", { name: "Sync now" }));
    expect(toasts).toEqual([{ label: "This calendar syncs from the phone or computer that connected it." }]);
    expect(service.seen).toEqual([]);
  });
});

describe("iCloud connection", { timeout: 20_000 }, () => {
  const password = "abcd-efgh-ijkl-mnop";

  it.each<[string, Reply]>([
    ["a refused password", fieldError("/app_password", "Apple did not accept this password.")],
    ["a failing service", { status: 500, body: { errors: [{ title: "Provider is down" }] } }],
  ])("keeps the app-specific password out of the console and the store on %s", async (_name, reply) => {
    const logged: unknown[] = [];
    for (const level of ["log", "info", "warn", "error", "debug"] as const)
      vi.spyOn(console, level).mockImplementation((...args: unknown[]) => void logged.push(args));
    const service = serve(() => reply);
    const { store } = await renderPages({ "/accounts": <ConnectAccountButtons /> }, ["/accounts"]);

    await userEvent.click(screen.getByRole("button", { name: "Connect iCloud" }));
    const dialog = await screen.findByRole("dialog");
    await userEvent.type(within(dialog).getByLabelText("Apple ID"), "ana@icloud.com");
    await userEvent.type(within(dialog).getByLabelText("App-specific password"), ` ${password} `);
    await userEvent.click(within(dialog).getByRole("button", { name: "Connect" }));

    await waitFor(() => expect(service.seen).toHaveLength(1));
    expect(service.seen[0]?.body).toEqual({ app_password: password, email: "ana@icloud.com" });
    await waitFor(() => expect(within(dialog).getByRole("button", { name: "Connect" })).toBeEnabled());
    expect(JSON.stringify(logged, (_k, v: unknown) => (v instanceof Error ? String(v) : v))).not.toContain(
      password,
    );
    expect(JSON.stringify(store.getState())).not.toContain(password);
  });

  it("confirms with the account's e-mail and closes", async () => {
    serve(() => ({ status: 201, body: { data: account({ provider: "icloud", email: "ana@icloud.com" }) } }));
    await renderPages({ "/accounts": <ConnectAccountButtons /> }, ["/accounts"]);
    await userEvent.click(screen.getByRole("button", { name: "Connect iCloud" }));
    const dialog = await screen.findByRole("dialog");
    expect(within(dialog).getByLabelText("Apple ID")).toHaveFocus();
    await userEvent.type(within(dialog).getByLabelText("Apple ID"), "ana@icloud.com");
    await userEvent.type(within(dialog).getByLabelText("App-specific password"), password);
    await userEvent.click(within(dialog).getByRole("button", { name: "Connect" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(toasts).toEqual([
      {
        label: "Connected ana@icloud.com",
        description: "We are fetching your events; they appear in a few seconds.",
        variant: "success",
      },
    ]);
  });
});

describe("this computer's account", { timeout: 20_000 }, () => {
  function renderThisComputer(withdraw: () => Promise<void>) {
    const seam: DeviceCalendarSeam = {
      ...noDeviceCalendar,
      isThisDevice: () => true,
      withdrawThisDevice: vi.fn(withdraw),
      forgetDeviceSync: vi.fn(),
    };
    const service = serve(() => ({ status: 200, body: { data: null } }));
    const a = account({ provider: "device", email: "Desktop (escritorio)", installation_id: "here" });
    return renderPages(
      {
        "/accounts": (
          <DeviceCalendarContext.Provider value={seam}>
            <AlertDialogHost />
            <CalendarAccountCard account={a} connection={idle} />
          </DeviceCalendarContext.Provider>
        ),
      },
      ["/accounts"],
    ).then(() => ({ seam, service }));
  }

  const withdrawFromCard = async () => {
    await userEvent.click(await screen.findByRole("button", { name: "Stop reading this computer" }));
    const dialog = await screen.findByRole("alertdialog");
    expect(dialog).toHaveTextContent("Connecting this computer again asks you first.");
    await userEvent.click(within(dialog).getByRole("button", { name: "Stop reading this computer" }));
  };

  it("withdraws the access in the host, then forgets the account at the service and here", async () => {
    const { seam, service } = await renderThisComputer(() => Promise.resolve());
    await withdrawFromCard();
    await waitFor(() => expect(seam.forgetDeviceSync).toHaveBeenCalledWith(7));
    expect(seam.withdrawThisDevice).toHaveBeenCalledTimes(1);
    expect(service.seen).toEqual([{ method: "DELETE", path: "me/calendar-accounts/7", body: null }]);
    expect(toasts.map((t) => t.label)).toContain("Tembrio no longer reads this computer's calendars");
  });

  it("keeps the account when the host cannot record the withdrawal", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const { seam, service } = await renderThisComputer(() => Promise.reject(new Error("read-only folder")));
    await withdrawFromCard();
    await waitFor(() =>
      expect(toasts.map((t) => t.label)).toEqual(["Something went wrong. Please try again."]),
    );
    expect(service.seen).toEqual([]);
    expect(seam.forgetDeviceSync).not.toHaveBeenCalled();
  });

  it("is not offered on another device's account", async () => {
    await renderCard(account({ provider: "device", email: "Ana's phone", installation_id: "other" }));
    await screen.findByRole("button", { name: "Disconnect" });
    expect(screen.queryByRole("button", { name: "Stop reading this computer" })).not.toBeInTheDocument();
  });
});
