import { act, render, renderHook, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import type { ReactNode } from "react";
import { I18nextProvider } from "react-i18next";
import { Provider } from "react-redux";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { recordFetch, storeForTests, type SentRequest } from "@/test/apiFixture";
import { i18n } from "@/core/i18n";
import { shownToasts } from "@/test/toastRecorder";
import { EventChangeNoticeDialog, type EventDetailsHook } from "@/calendar/notice/EventChangeNoticeDialog";
import { makeEvent } from "@/test/calendarFixtures";
import { setTestLanguage } from "@/test/calendarI18n";
import { useConfirmEventDelete } from "./useConfirmEventDelete";
import { useSyncAllAccounts } from "./useSyncAllAccounts";

vi.mock("@/core/toast", () => import("@/test/toastRecorder"));

// The dialog's guest check answers at once: the user organises the event and it has no guests.
const noGuests: EventDetailsHook = () => ({
  data: { can_edit: true, has_meeting: false, my_response: null, attendees: [] },
  isFetching: false,
});

let store: Awaited<ReturnType<typeof storeForTests>>["store"];

beforeAll(() => setTestLanguage("en-US"));
beforeEach(async () => {
  shownToasts.length = 0;
  ({ store } = await storeForTests());
});
afterEach(() => vi.unstubAllGlobals());

const wrapper = ({ children }: { children: ReactNode }) => (
  <Provider store={store}>
    <I18nextProvider i18n={i18n}>
      <EventChangeNoticeDialog useEventDetails={noGuests} />
      {children}
    </I18nextProvider>
  </Provider>
);

describe("useConfirmEventDelete", () => {
  const deletes = (sent: SentRequest[]) => sent.filter((r) => r.method === "DELETE");

  it.each([
    ["a single event", false, "Delete event", {}, /^It's deleted in Outlook too/],
    ["one occurrence", true, "Only this event", {}, /^Delete only this event or every event/],
    ["the whole series", true, "All events in the series", { scope: "series" }, /^Delete only this/],
  ])("%s", async (_name, recurring, button, query, message) => {
    const sent = recordFetch(() => ({ body: { data: null } }));
    const done = vi.fn();
    const event = makeEvent({
      id: 41,
      title: "Planning",
      recurring,
      account: { id: 2, email: "a@contoso.example", provider: "microsoft", color: "#e85d4f" },
    });
    const { result } = renderHook(() => useConfirmEventDelete(), { wrapper });
    act(() => result.current.confirmDelete(event, done));
    expect(await screen.findByRole("heading", { name: "Delete “Planning”?" })).toBeInTheDocument();
    expect(screen.getByText(message)).toBeInTheDocument();
    const buttons = screen
      .getAllByRole("button")
      .map((b) => b.textContent)
      .filter(Boolean);
    expect(buttons).toEqual(
      recurring ? ["Cancel", "Only this event", "All events in the series"] : ["Cancel", "Delete event"],
    );
    await userEvent.click(screen.getByRole("button", { name: button }));
    await waitFor(() => expect(done).toHaveBeenCalledOnce());
    expect(deletes(sent)).toEqual([
      expect.objectContaining({ path: "me/events/41", query, body: undefined }),
    ]);
  });

  it("a refused delete shows the service's message and does not call back", async () => {
    recordFetch(() => ({ status: 422, body: { errors: [{ title: "This event can't be deleted." }] } }));
    const done = vi.fn();
    const { result } = renderHook(() => useConfirmEventDelete(), { wrapper });
    act(() => result.current.confirmDelete(makeEvent(), done));
    await userEvent.click(await screen.findByRole("button", { name: "Delete event" }));
    await waitFor(() => expect(shownToasts).toHaveLength(1));
    expect(shownToasts[0]).toMatchObject({ label: "This event can't be deleted.", variant: "danger" });
    expect(done).not.toHaveBeenCalled();
  });

  it("cancelling sends nothing", async () => {
    const sent = recordFetch();
    const { result } = renderHook(() => useConfirmEventDelete(), { wrapper });
    act(() => result.current.confirmDelete(makeEvent()));
    await userEvent.click(await screen.findByRole("button", { name: "Cancel" }));
    expect(sent).toEqual([]);
  });
});

describe("useSyncAllAccounts", () => {
  function SyncButton() {
    const { syncAll, isSyncing } = useSyncAllAccounts();
    return (
      <button type="button" disabled={isSyncing} onClick={syncAll}>
        Sync
      </button>
    );
  }

  it.each([
    [202, { label: "Syncing your calendars…" }],
    [429, { label: "Already syncing. Wait a minute before trying again." }],
    [500, { label: "We couldn't sync. Please try again.", variant: "danger" }],
    [503, { label: "We couldn't sync. Please try again.", variant: "danger" }],
  ])("an answer %i shows %j", async (status, toast) => {
    let answer: (value: { status: number; body: unknown }) => void = () => {};
    const sent = recordFetch(
      () =>
        new Promise((resolve) => {
          answer = resolve;
        }),
    );
    render(<SyncButton />, { wrapper });
    const button = screen.getByRole("button", { name: "Sync" });
    await userEvent.click(button);
    await waitFor(() => expect(button).toBeDisabled());
    answer({ status, body: status < 300 ? { data: null } : { errors: [{ title: "Too many requests" }] } });
    await waitFor(() => expect(button).toBeEnabled());
    expect(shownToasts).toEqual([toast]);
    expect(sent.map((r) => `${r.method} ${r.path}`)).toEqual(["POST me/calendar-accounts/sync"]);
  });
});
