// Test harness of the sign-in pages: a started store, the window's translations, a memory router, and a
// scripted service behind the global fetch.
import { render } from "@testing-library/react";
import { StrictMode, type ReactNode } from "react";
import { I18nextProvider } from "react-i18next";
import { Provider } from "react-redux";
import { MemoryRouter, Route, Routes, useLocation, type InitialEntry } from "react-router";
import { vi } from "vitest";
import { i18n } from "@/core/i18n";
import { storeSlices } from "@/app/storeSlices";
import { startedStore } from "./storeFixture";

// jsdom has no layout; the code input asks what lies under a point to place its overlay.
if (!document.elementFromPoint) document.elementFromPoint = () => null;

export interface SeenRequest {
  method: string;
  path: string;
  body: unknown;
}

export type Reply = { status: number; body?: unknown; html?: string } | "network";
export type Responder = (request: SeenRequest) => Reply;

/** Routes every request through `respond` and records it. */
export function scriptService(respond: Responder) {
  const seen: SeenRequest[] = [];
  vi.stubGlobal("fetch", async (input: Request) => {
    const url = new URL(input.url);
    const text = await input.text();
    const request = {
      method: input.method,
      path: url.pathname.replace(/^\/api\/v1\//, ""),
      body: text ? JSON.parse(text) : null,
    };
    seen.push(request);
    const reply = respond(request);
    if (reply === "network") throw new TypeError("Failed to fetch");
    if (reply.html !== undefined)
      return new Response(reply.html, { status: reply.status, headers: { "Content-Type": "text/html" } });
    return new Response(reply.body === undefined ? "" : JSON.stringify(reply.body), {
      status: reply.status,
      headers: { "Content-Type": "application/json" },
    });
  });
  return seen;
}

export const fieldError = (pointer: string, title: string) => ({
  status: 422,
  body: { errors: [{ title, source: { pointer } }] },
});

/** Shows the current path and the history entry's state, to check where a page went and what it carried. */
function LocationProbe() {
  const location = useLocation();
  return (
    <output data-testid="location" data-state={JSON.stringify(location.state ?? null)}>
      {location.pathname}
    </output>
  );
}

export async function renderPages(routes: Record<string, ReactNode>, initialEntries: InitialEntry[]) {
  const made = await startedStore({}, storeSlices);
  const view = render(
    <StrictMode>
      <Provider store={made.store}>
        <I18nextProvider i18n={i18n}>
          <MemoryRouter initialEntries={initialEntries} initialIndex={initialEntries.length - 1}>
            <Routes>
              {Object.entries(routes).map(([path, element]) => (
                <Route key={path} path={path} element={element} />
              ))}
            </Routes>
            <LocationProbe />
          </MemoryRouter>
        </I18nextProvider>
      </Provider>
    </StrictMode>,
  );
  return { ...made, view };
}
