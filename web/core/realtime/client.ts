import Pusher, { type Options } from "pusher-js";
import { appConfig, type AppConfig } from "@/core/config";
import { hostOfUrl } from "./hostOfUrl";

/** What the real-time updates use of a channel. */
export interface RealtimeChannel {
  bind(event: string, handler: (payload: unknown) => void): unknown;
  unbind_all(): unknown;
}

/** What the real-time updates use of the client: one connection, subscribed channel by channel. */
export interface RealtimeClient {
  subscribe(channel: string): RealtimeChannel;
  unsubscribe(channel: string): void;
  disconnect(): void;
}

/** The client's settings for the configured server; channel grants are asked for with the API token. */
export function realtimeOptions(token: string, config: AppConfig = appConfig): Options {
  const { host, port, scheme } = config.reverb;
  return {
    // An empty cluster leaves the host below in charge.
    cluster: "",
    wsHost: hostOfUrl(host),
    wsPort: port,
    wssPort: port,
    forceTLS: scheme === "https",
    // WebSocket only: the service offers no HTTP fallback transports.
    enabledTransports: ["ws", "wss"],
    channelAuthorization: {
      endpoint: `${config.apiUrl}/api/broadcasting/auth`,
      transport: "ajax",
      headers: { Accept: "application/json", Authorization: `Bearer ${token}` },
    },
  };
}

export function createRealtimeClient(token: string, config: AppConfig = appConfig): RealtimeClient {
  return new Pusher(config.reverb.key, realtimeOptions(token, config));
}
