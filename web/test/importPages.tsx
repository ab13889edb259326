// Test harness of the main window's import pieces: a started store (signed in or not), a fake host
// bridge, the window's translations and question dialog, a memory router with the real event form, and
// the link handler and import host mounted as the main window mounts them.
import { render, screen } from "@testing-library/react";
import { I18nextProvider } from "react-i18next";
import { Provider } from "react-redux";
import { MemoryRouter, Route, Routes, useLocation } from "react-router";
import { EventFormPage } from "@/calendar/ui";
import { i18n } from "@/core/i18n";
import { AlertDialogHost } from "@/core/shell";
import { signedIn } from "@/core/store";
import { DeepLinkHandler, ImportHost } from "@/import/ui";
import { recordFetch, type SentRequest } from "./apiFixture";
import { installFakeBridge } from "./fakeBridge";
import { storeSlices } from "@/app/storeSlices";
import { sessionUser, startedStore } from "./storeFixture";

function LocationProbe() {
  const location = useLocation();
  return (
    <output data-testid="location" data-state={JSON.stringify(location.state ?? null)}>
      {location.pathname}
    </output>
  );
}

type Answer = { status?: number; body?: unknown };

export async function renderImportWindow({
  signedIn: withUser = true,
  service = () => undefined,
}: {
  signedIn?: boolean;
  service?: (request: SentRequest) => Answer | undefined;
} = {}) {
  const sent = recordFetch((request) => service(request) ?? { body: { data: null } });
  const bridge = installFakeBridge();
  const made = await startedStore({}, storeSlices);
  if (withUser) made.store.dispatch(signedIn({ token: "t", user: sessionUser() }));
  const view = render(
    <Provider store={made.store}>
      <I18nextProvider i18n={i18n}>
        <AlertDialogHost />
        <MemoryRouter initialEntries={["/"]}>
          <DeepLinkHandler />
          {withUser && <ImportHost />}
          <Routes>
            <Route path="/events/new" element={<EventFormPage />} />
            <Route path="*" element={null} />
          </Routes>
          <LocationProbe />
        </MemoryRouter>
      </I18nextProvider>
    </Provider>,
  );
  return { ...made, bridge, sent, view };
}

export const shownPath = () => screen.getByTestId("location").textContent;
export const shownState = () => JSON.parse(screen.getByTestId("location").dataset.state ?? "null") as unknown;
