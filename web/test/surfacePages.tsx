// Test harness of the desktop surfaces' pages: a store on the real API client (signed in or not), the
// window's translations, and a scripted `me/events` answer.
import { render } from "@testing-library/react";
import type { ReactNode } from "react";
import { I18nextProvider } from "react-i18next";
import { Provider } from "react-redux";
import type { CalendarEvent } from "@/calendar";
import { i18n } from "@/core/i18n";
import { signedIn } from "@/core/store";
import { recordFetch } from "./apiFixture";
import { storeSlices } from "@/app/storeSlices";
import { sessionUser, startedStore } from "./storeFixture";

export interface SurfaceStart {
  events?: CalendarEvent[] | (() => CalendarEvent[]);
  signedIn?: boolean;
  /** What the persisted store held when the window started ("persist:root" text). */
  persisted?: string;
}

export async function renderSurface(element: ReactNode, start: SurfaceStart = {}) {
  const events = start.events ?? [];
  const sent = recordFetch((request) =>
    request.path === "me/events"
      ? { body: { data: typeof events === "function" ? events() : events } }
      : { body: { data: null } },
  );
  const made = await startedStore(start.persisted ? { "persist:root": start.persisted } : {}, storeSlices);
  if (start.signedIn !== false) made.store.dispatch(signedIn({ token: "t", user: sessionUser() }));
  const view = render(
    <Provider store={made.store}>
      <I18nextProvider i18n={i18n}>{element}</I18nextProvider>
    </Provider>,
  );
  return { ...made, view, sent };
}
