import { screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import type { SessionUser } from "@/core/session";
import { selectIsAuthenticated, selectUser } from "@/core/store";
import { setSystemZone, setTestLanguage } from "@/test/calendarI18n";
import { changes, renderCalendarPage, type Service, type ServiceAnswer } from "@/test/calendarPages";
import { shownToasts } from "@/test/toastRecorder";
import { SettingsPage } from "./SettingsPage";

vi.mock("@/core/toast", () => import("@/test/toastRecorder"));

beforeAll(async () => {
  setSystemZone("America/Mexico_City");
  await setTestLanguage("en-US");
});
beforeEach(() => {
  shownToasts.length = 0;
});

const google = { provider: "google", email: "ana@gmail.example" };

function openSettings(
  service: Service = () => undefined,
  user: Partial<SessionUser> = {},
  linked: unknown = { accounts: [google], has_password: true },
) {
  return renderCalendarPage(<SettingsPage />, {
    path: "/settings",
    pattern: "/settings",
    state: null,
    user,
    service: (request) => {
      const answer = service(request);
      if (answer !== undefined) return answer;
      if (request.path === "me/linked-accounts" && request.method === "GET") return { data: linked };
      return undefined;
    },
  });
}

/** An answer that arrives only when the test lets it, so the page in between can be seen. */
function held(answer: ServiceAnswer) {
  let release = () => {};
  const later = new Promise<void>((resolve) => (release = resolve)).then(() => answer);
  return { later, release };
}

const refusal = (pointer: string | null, detail: string) => ({
  status: 422,
  body: { errors: [{ title: "Invalid", detail, ...(pointer ? { source: { pointer } } : {}) }] },
});

const question = async () => within(await screen.findByRole("alertdialog"));

describe("the settings page", { timeout: 20_000 }, () => {
  it("shows a flipped switch at once and puts it back with a toast when the service refuses", async () => {
    const answer = held(refusal(null, "Notifications are paused for your account."));
    const { store, sent } = await openSettings((request) =>
      request.path === "me/notification-settings" ? answer.later : undefined,
    );
    const evening = await screen.findByRole("switch", { name: /Evening before/ });
    expect(evening).not.toBeChecked();
    await userEvent.click(evening);
    await waitFor(() => expect(evening).toBeChecked());
    expect(changes(sent)).toEqual([{ call: "PATCH me/notification-settings", body: { evening_push: true } }]);

    answer.release();
    await waitFor(() => expect(evening).not.toBeChecked());
    expect(selectUser(store.getState())?.notifications.evening_push).toBeUndefined();
    expect(shownToasts).toEqual([
      expect.objectContaining({ label: "Notifications are paused for your account.", variant: "danger" }),
    ]);
  });

  it("sends a chip's whole list and shows the old list again when refused", async () => {
    const { sent } = await openSettings(
      (request) =>
        request.path === "me/notification-settings" ? { status: 500, body: { errors: [] } } : undefined,
      { notifications: { reminder_minutes: [10, 1440], briefing_push: false, briefing_email: false } },
    );
    const chips = within(await screen.findByRole("group", { name: "Reminder before each event" }));
    await userEvent.click(chips.getByRole("button", { name: "10 min" }));
    await waitFor(() => expect(changes(sent)).toHaveLength(1));
    expect(changes(sent)[0]?.body).toEqual({ reminder_minutes: [1440] });
    await waitFor(() =>
      expect(chips.getByRole("button", { name: "10 min" })).toHaveAttribute("aria-pressed", "true"),
    );
    expect(chips.getByRole("button", { name: "1 day" })).toHaveAttribute("aria-pressed", "true");
    expect(chips.getByRole("button", { name: "No reminders" })).toHaveAttribute("aria-pressed", "false");
  });

  it("keeps a refused webhook address in its field with the service's reason under it", async () => {
    const { sent } = await openSettings((request) =>
      request.path === "me/notification-settings"
        ? refusal("/home_assistant_webhook_url", "That webhook did not answer.")
        : undefined,
    );
    const field = await screen.findByRole("textbox", { name: "Webhook address" });
    const save = screen.getByRole("button", { name: "Save" });
    expect(save).toBeDisabled();

    await userEvent.type(field, "http://ha.example.com/x");
    await userEvent.click(save);
    expect(await screen.findByText("The URL must start with https://")).toBeInTheDocument();
    expect(changes(sent)).toEqual([]);

    await userEvent.clear(field);
    await userEvent.type(field, "https://ha.example.com/api/webhook/x");
    await userEvent.click(save);
    expect(await screen.findByText("That webhook did not answer.")).toBeInTheDocument();
    expect(changes(sent)).toEqual([
      {
        call: "PATCH me/notification-settings",
        body: { home_assistant_webhook_url: "https://ha.example.com/api/webhook/x" },
      },
    ]);
    expect(field).toHaveValue("https://ha.example.com/api/webhook/x");
    expect(field).toHaveAttribute("aria-invalid", "true");
    expect(shownToasts).toEqual([]);
  });

  it("removes the webhook with null and says Not connected at once", async () => {
    const answer = held({ data: null });
    const { sent } = await openSettings(
      (request) => (request.path === "me/notification-settings" ? answer.later : undefined),
      {
        notifications: {
          reminder_minutes: [],
          briefing_push: false,
          briefing_email: false,
          home_assistant: true,
        },
      },
    );
    expect(await screen.findByText("Connected")).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Remove" }));
    expect(await screen.findByText("Not connected")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Remove" })).toBeNull();
    expect(changes(sent)).toEqual([
      { call: "PATCH me/notification-settings", body: { home_assistant_webhook_url: null } },
    ]);
  });

  it("revokes the feed before any link was shown, then gets and copies a new one", async () => {
    const webcal = "webcal://127.0.0.1:8765/feeds/private/abc.ics";
    const { sent } = await openSettings((request) =>
      request.path === "me/calendar-feed" && request.method === "POST"
        ? { data: { webcal_url: webcal } }
        : undefined,
    );
    await userEvent.click(await screen.findByRole("button", { name: "Revoke link" }));
    const confirm = await question();
    expect(confirm.getByRole("heading", { name: "Revoke the link?" })).toBeInTheDocument();
    await userEvent.click(confirm.getByRole("button", { name: "Revoke link" }));
    await waitFor(() =>
      expect(changes(sent)).toEqual([{ call: "DELETE me/calendar-feed", body: undefined }]),
    );
    await waitFor(() => expect(shownToasts.map((t) => t.label)).toEqual(["Link revoked"]));

    await userEvent.click(screen.getByRole("button", { name: "Get link" }));
    expect(await screen.findByText(webcal)).toBeInTheDocument();
    const writeText = vi.fn(() => Promise.resolve());
    Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
    await userEvent.click(screen.getByRole("button", { name: "Copy link" }));
    await waitFor(() =>
      expect(shownToasts.at(-1)).toMatchObject({ label: "Link copied", variant: "success" }),
    );
    expect(writeText).toHaveBeenCalledWith(webcal);
  });

  it("offers no unlink for the only way to sign in, and says why", async () => {
    await openSettings(() => undefined, {}, { accounts: [google], has_password: false });
    expect(await screen.findByText(/only way to sign in/)).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Unlink Google" })).toBeNull();
    expect(screen.getByText("No password")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Link Outlook" })).toBeEnabled();
  });

  it("unlinks after the question and shows the service's refusal as a toast", async () => {
    const { sent } = await openSettings((request) =>
      request.method === "DELETE" ? refusal(null, "Try again later.") : undefined,
    );
    await userEvent.click(await screen.findByRole("button", { name: "Unlink Google" }));
    const confirm = await question();
    expect(confirm.getByRole("heading", { name: "Unlink Google?" })).toBeInTheDocument();
    await userEvent.click(confirm.getByRole("button", { name: "Unlink" }));
    await waitFor(() =>
      expect(changes(sent)).toEqual([{ call: "DELETE me/linked-accounts/google", body: undefined }]),
    );
    await waitFor(() =>
      expect(shownToasts.at(-1)).toMatchObject({ label: "Try again later.", variant: "danger" }),
    );
  });

  it("signs out here even when the service's logout fails", async () => {
    const { store, sent } = await openSettings((request) =>
      request.path === "auth/logout" ? { status: 500, body: { errors: [] } } : undefined,
    );
    await userEvent.click(await screen.findByRole("button", { name: "Sign out" }));
    await waitFor(() => expect(selectIsAuthenticated(store.getState())).toBe(false));
    expect(changes(sent)).toEqual([{ call: "POST auth/logout", body: undefined }]);
  });
});
