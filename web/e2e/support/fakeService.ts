import { createServer, type IncomingMessage, type Server } from "node:http";
import type { AddressInfo } from "node:net";

// A few answers of the service, enough for the shell: the current user, the locale report and log-out.
export interface RecordedRequest {
  method: string;
  path: string;
  authorization: string | undefined;
  language: string | undefined;
}

export interface FakeService {
  url: string;
  requests: RecordedRequest[];
  /** The one token the service accepts. */
  validToken: string;
  close(): Promise<void>;
}

export const demoUser = {
  id: 42,
  name: "Ana López",
  email: "ana@example.com",
  phone: null,
  handle: null,
  avatar_url: null,
  has_password: true,
  notifications: { reminder_minutes: [10], briefing_push: false, briefing_email: false },
};

function cors(origin: string | undefined): Record<string, string> {
  return origin
    ? {
        "Access-Control-Allow-Origin": origin,
        "Access-Control-Allow-Headers": "Accept, Accept-Language, Authorization, Content-Type",
        "Access-Control-Allow-Methods": "GET, POST, PUT, PATCH, DELETE",
        Vary: "Origin",
      }
    : {};
}

export async function startFakeService(validToken = "e2e-token"): Promise<FakeService> {
  const requests: RecordedRequest[] = [];
  const server: Server = createServer((req: IncomingMessage, res) => {
    const headers = { ...cors(req.headers.origin), "Content-Type": "application/json" };
    if (req.method === "OPTIONS") {
      res.writeHead(204, headers).end();
      return;
    }
    const path = new URL(req.url ?? "/", "http://127.0.0.1").pathname;
    requests.push({
      method: req.method ?? "",
      path,
      authorization: req.headers.authorization,
      language: req.headers["accept-language"],
    });
    if (req.headers.authorization !== `Bearer ${validToken}`) {
      res.writeHead(401, headers).end(JSON.stringify({ errors: [{ title: "Unauthenticated." }] }));
      return;
    }
    if (req.method === "GET" && path === "/api/v1/auth/me") {
      res.writeHead(200, headers).end(JSON.stringify({ data: demoUser }));
    } else if (req.method === "PUT" && path === "/api/v1/me/locale") {
      res.writeHead(200, headers).end(JSON.stringify({ data: null }));
    } else {
      res.writeHead(404, headers).end(JSON.stringify({ errors: [{ title: "Not found." }] }));
    }
  });
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address() as AddressInfo;
  return {
    url: `http://127.0.0.1:${port}`,
    requests,
    validToken,
    close: () => new Promise((resolve) => server.close(() => resolve())),
  };
}
