// Receiving links from the host: the plugin's launch list and its "deep-link://new-url" events, queued
// until the main window's handler listens, so a link that started the program waits out session restore.
import { hostBridge, invoke, isDesktopHost, listen, type HostBridge } from "@/core/host";
import { apiHostRoute } from "./classifyDeepLink";

export const deepLinkEvent = "deep-link://new-url";
export const deepLinkLaunchCommand = "plugin:deep-link|get_current";
const acceptedSchemes = new Set(["tembrio:", "webcal:", "webcals:"]);

type LinkHandler = (url: URL) => void;

export interface DeepLinkReceiver {
  start(): void;
  deliver(links: readonly unknown[]): void;
  subscribe(handler: LinkHandler): () => void;
}

function asLinkList(payload: unknown): readonly unknown[] {
  if (Array.isArray(payload)) return payload;
  return typeof payload === "string" ? [payload] : [];
}

function parseLink(text: unknown, apiUrl: string | undefined): URL | null {
  if (typeof text !== "string") return null;
  try {
    const url = new URL(text);
    return acceptedSchemes.has(url.protocol) || apiHostRoute(url, apiUrl) !== null ? url : null;
  } catch {
    return null;
  }
}

/**
 * One per page; tests make their own. Besides our schemes it takes web addresses on the API host
 * (`apiUrl`, by default the build's), which may carry the browser sign-in's return.
 */
export function createDeepLinkReceiver(apiUrl?: string): DeepLinkReceiver {
  const subscribers = new Set<LinkHandler>();
  let queue: URL[] = [];
  // The host bridge it listens on: a page has one, so this starts once per page.
  let startedOn: HostBridge | undefined;

  const receiver: DeepLinkReceiver = {
    start() {
      const bridge = hostBridge();
      if (!bridge || startedOn === bridge) return;
      startedOn = bridge;
      void listen<unknown>(deepLinkEvent, (event) => receiver.deliver(asLinkList(event.payload))).then(
        (result) => {
          if (result.kind === "error") console.error("Deep links unavailable", result.error);
        },
      );
      void invoke<unknown>(deepLinkLaunchCommand).then((result) => {
        if (result.kind === "ok" && result.value !== null) receiver.deliver(asLinkList(result.value));
      });
    },
    deliver(links) {
      for (const text of links) {
        const url = parseLink(text, apiUrl);
        if (!url) continue;
        if (subscribers.size > 0) {
          for (const handler of [...subscribers]) handler(url);
        } else if (!queue.some((queued) => queued.href === url.href)) {
          queue.push(url);
        }
      }
    },
    subscribe(handler) {
      if (!isDesktopHost()) return () => {};
      receiver.start();
      subscribers.add(handler);
      const waiting = queue;
      queue = [];
      for (const url of waiting) handler(url);
      return () => void subscribers.delete(handler);
    },
  };
  return receiver;
}

const pageReceiver = createDeepLinkReceiver();

/** The main window starts listening as its page loads; the other windows never collect links. */
export const startDeepLinks = (): void => pageReceiver.start();
export const deliverDeepLinks = (links: readonly unknown[]): void => pageReceiver.deliver(links);
export const subscribeDeepLinks = (handler: LinkHandler): (() => void) => pageReceiver.subscribe(handler);
