// The browser sign-ins and connections this program started and has not heard back from. A return link
// ("auth", "oauth-done") counts only against one of these, so a link that some web page or other program
// hands the system cannot sign this program in or fake an outcome.
import type { BrowserIntent, TicketIntent } from "./oauthUrl";

export type BrowserFlowIntent = BrowserIntent | TicketIntent;

export const pendingFlowLifetimeMs = 10 * 60_000;

interface PendingFlow {
  intent: BrowserFlowIntent;
  startedAt: number;
}

let pending: PendingFlow[] = [];

function dropExpired(now: number): void {
  pending = pending.filter((flow) => now - flow.startedAt < pendingFlowLifetimeMs);
}

export function noteBrowserFlowStarted(intent: BrowserFlowIntent, now = Date.now()): void {
  dropExpired(now);
  pending.push({ intent, startedAt: now });
}

/**
 * Ends the oldest pending flow of one of `intents` and answers whether there was one; each flow answers
 * for one return link only.
 */
export function takePendingBrowserFlow(intents: readonly BrowserFlowIntent[], now = Date.now()): boolean {
  dropExpired(now);
  const index = pending.findIndex((flow) => intents.includes(flow.intent));
  if (index < 0) return false;
  pending.splice(index, 1);
  return true;
}

/** For tests. */
export function forgetPendingBrowserFlows(): void {
  pending = [];
}
