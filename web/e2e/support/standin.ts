import { spawn, type ChildProcess } from "node:child_process";
import { createServer } from "node:net";
import { resolve } from "node:path";

// The project's own stand-in of the service, started for the test run on a free loopback port.

const standinDir = resolve(import.meta.dirname, "../../../standin");
export const demoAccount = { email: "demo@tembrio.test", password: "tembrio-demo" };

export interface LoggedRequest {
  method: string;
  path: string;
  status: number;
}

export interface RunningStandin {
  url: string;
  /** Signs the demo account in and returns its API token. */
  signIn(): Promise<string>;
  requests(): Promise<LoggedRequest[]>;
  clearRequests(): Promise<void>;
  close(): Promise<void>;
}

function freePort(): Promise<number> {
  return new Promise((resolvePort, reject) => {
    const probe = createServer();
    probe.once("error", reject);
    probe.listen(0, "127.0.0.1", () => {
      const address = probe.address();
      probe.close(() => (typeof address === "object" && address ? resolvePort(address.port) : reject()));
    });
  });
}

function waitForAddress(child: ChildProcess): Promise<string> {
  return new Promise((resolveUrl, reject) => {
    let output = "";
    const timer = setTimeout(() => reject(new Error(`stand-in did not start:\n${output}`)), 60_000);
    child.stdout?.on("data", (chunk: Buffer) => {
      output += chunk.toString();
      const url = /^(http:\/\/127\.0\.0\.1:\d+)\s*$/m.exec(output)?.[1];
      if (url) {
        clearTimeout(timer);
        resolveUrl(url);
      }
    });
    child.stderr?.on("data", (chunk: Buffer) => (output += chunk.toString()));
    child.once("exit", (code) => {
      clearTimeout(timer);
      reject(new Error(`stand-in ended with ${code}:\n${output}`));
    });
  });
}

export async function startStandin(): Promise<RunningStandin> {
  const port = await freePort();
  const child = spawn(resolve(standinDir, "node_modules/.bin/tsx"), ["src/main.ts"], {
    cwd: standinDir,
    env: { ...process.env, PORT: String(port), STANDIN_SNAPSHOT: "" },
    stdio: ["ignore", "pipe", "pipe"],
  });
  const url = await waitForAddress(child);
  const control = (path: string, method = "GET") => fetch(`${url}/__control/${path}`, { method });

  return {
    url,
    async signIn() {
      const answer = await fetch(`${url}/api/v1/auth/login`, {
        method: "POST",
        headers: { "Content-Type": "application/json", Accept: "application/json" },
        body: JSON.stringify({ ...demoAccount, device_name: "Desktop (escritorio)" }),
      });
      const body = (await answer.json()) as { data?: { token?: string } };
      if (!body.data?.token) throw new Error(`demo sign-in failed with ${answer.status}`);
      return body.data.token;
    },
    async requests() {
      const body = (await (await control("requests")).json()) as { data: LoggedRequest[] };
      return body.data.map(({ method, path, status }) => ({ method, path, status }));
    },
    async clearRequests() {
      await control("requests", "DELETE");
    },
    close: () =>
      new Promise((done) => {
        if (child.exitCode !== null) return done();
        child.once("exit", () => done());
        child.kill("SIGTERM");
      }),
  };
}
