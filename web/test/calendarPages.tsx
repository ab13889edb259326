// Test harness of the calendar's pages: a signed-in store on the real API client, the window's
// translations, the alert dialog and guest-notice hosts, and a memory router that opened the page with its route state
// after a first page, so that going back is seen.
import { render } from "@testing-library/react";
import type { ReactNode } from "react";
import { I18nextProvider } from "react-i18next";
import { Provider } from "react-redux";
import { MemoryRouter, Route, Routes, useLocation } from "react-router";
import { recordFetch, type SentRequest } from "@/test/apiFixture";
import { EventChangeNoticeDialog } from "@/calendar/ui";
import { useEventDetailsQuery } from "@/calendar";
import { i18n } from "@/core/i18n";
import { AlertDialogHost } from "@/core/shell";
import type { SessionUser } from "@/core/session";
import { signedIn } from "@/core/store";
import { storeSlices } from "@/app/storeSlices";
import { sessionUser, startedStore } from "./storeFixture";

export type { SentRequest };

type ImmediateAnswer = { data: unknown } | { status: number; body?: unknown };

/** What the scripted service answers: the `data` of a success envelope, or a failure, now or later. */
export type ServiceAnswer = ImmediateAnswer | Promise<ImmediateAnswer>;

export type Service = (request: SentRequest) => ServiceAnswer | undefined;

function LocationProbe() {
  const location = useLocation();
  return (
    <output data-testid="location" data-state={JSON.stringify(location.state ?? null)}>
      {location.pathname}
    </output>
  );
}

export interface PageStart {
  path: string;
  /** The route pattern the page is mounted on. */
  pattern: string;
  state: unknown;
  service: Service;
  user?: Partial<SessionUser>;
}

/** Renders `element` as the current page; requests nobody scripted answer an empty success. */
export async function renderCalendarPage(element: ReactNode, start: PageStart) {
  const sent = recordFetch(async (request) => {
    const answer = await start.service(request);
    if (answer === undefined) return { body: { data: null } };
    if ("data" in answer) return { body: { data: answer.data } };
    return { status: answer.status, body: answer.body ?? { errors: [{ title: "Failed" }] } };
  });
  const made = await startedStore({}, storeSlices);
  made.store.dispatch(signedIn({ token: "t", user: sessionUser(start.user) }));
  const view = render(
    <Provider store={made.store}>
      <I18nextProvider i18n={i18n}>
        <AlertDialogHost />
        <EventChangeNoticeDialog useEventDetails={useEventDetailsQuery} />
        <MemoryRouter
          initialEntries={[{ pathname: "/previous" }, { pathname: start.path, state: start.state }]}
          initialIndex={1}
        >
          <Routes>
            <Route path={start.pattern} element={element} />
            <Route path="*" element={null} />
          </Routes>
          <LocationProbe />
        </MemoryRouter>
      </I18nextProvider>
    </Provider>,
  );
  return { ...made, view, sent };
}

/** The requests that change something, as "METHOD path" with their bodies. */
export function changes(sent: readonly SentRequest[]) {
  return sent.filter((r) => r.method !== "GET").map((r) => ({ call: `${r.method} ${r.path}`, body: r.body }));
}
