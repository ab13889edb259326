// @ts-check
// The host's built-in local profile names the service at one fixed loopback address, which other runs
// on the machine may hold. A test's host therefore gets this proxy through the WebDriver session: the
// requests to that address (plain HTTP and the real-time upgrade) go to the test's own stand-in on a
// free port, with the Host header it expects; every other destination is refused, so nothing leaves the
// machine.
import { request as httpRequest, createServer } from "node:http";
import { connect } from "node:net";

/** Where the web build's local profile puts the service (`web/core/config/profiles.ts`). */
export const builtInServiceAddress = "127.0.0.1:8765";

/**
 * @typedef {object} ServiceProxy
 * @property {number} port
 * @property {Record<string, unknown>} capability the W3C `proxy` capability that routes a session here
 * @property {string[]} refused destinations asked for that are not the service
 * @property {Answered[]} answered the service's answers, each once it has reached the host in full
 * @property {() => Promise<void>} close
 */

/**
 * @typedef {object} Answered
 * @property {string} method
 * @property {string} path the path on the service, without the query
 * @property {number} status
 * @property {number} at when the last byte went to the host (Date.now())
 */

/**
 * @param {number} targetPort the stand-in's port on 127.0.0.1
 * @returns {Promise<ServiceProxy>}
 */
export async function startServiceProxy(targetPort) {
  const target = `127.0.0.1:${targetPort}`;
  /** @type {string[]} */
  const refused = [];
  /** @type {Answered[]} */
  const answered = [];
  /** @type {Set<import("node:net").Socket>} */
  const sockets = new Set();

  /** @param {string | undefined} authority */
  const isService = (authority) => authority?.toLowerCase() === builtInServiceAddress;

  const server = createServer((req, res) => {
    let url;
    try {
      url = new URL(req.url ?? "");
    } catch {
      url = undefined;
    }
    if (!url || url.protocol !== "http:" || !isService(url.host)) {
      refused.push(req.url ?? "");
      res.writeHead(502).end();
      return;
    }
    /** @type {import("node:http").OutgoingHttpHeaders} */
    const headers = { ...req.headers, host: target };
    delete headers["proxy-connection"];
    const path = url.pathname;
    const upstream = httpRequest(
      { host: "127.0.0.1", port: targetPort, method: req.method, path: path + url.search, headers },
      (answer) => {
        const status = answer.statusCode ?? 502;
        res.once("finish", () => answered.push({ method: req.method ?? "", path, status, at: Date.now() }));
        res.writeHead(status, answer.headers);
        answer.pipe(res);
      },
    );
    upstream.once("error", () => res.destroy());
    req.pipe(upstream);
  });

  /**
   * Joins a client socket to the stand-in after writing `head` there first.
   * @param {import("node:stream").Duplex} client @param {string | Buffer} head @param {Buffer} rest
   */
  const tunnel = (client, head, rest) => {
    const upstream = connect(targetPort, "127.0.0.1", () => {
      upstream.write(head);
      if (rest.length > 0) upstream.write(rest);
      client.pipe(upstream).pipe(client);
    });
    const end = () => {
      client.destroy();
      upstream.destroy();
    };
    upstream.once("error", end);
    client.once("error", end);
    client.once("close", end);
    upstream.once("close", end);
  };

  // A WebSocket through the proxy: the upgrade request itself, sent on with the stand-in's Host.
  server.on("upgrade", (req, client, rest) => {
    let url;
    try {
      url = new URL(req.url ?? "");
    } catch {
      url = undefined;
    }
    if (!url || !isService(url.host)) {
      refused.push(req.url ?? "");
      client.destroy();
      return;
    }
    const lines = [`${req.method} ${url.pathname}${url.search} HTTP/1.1`];
    for (let i = 0; i < req.rawHeaders.length; i += 2) {
      const name = req.rawHeaders[i] ?? "";
      if (/^(host|proxy-connection)$/i.test(name)) continue;
      lines.push(`${name}: ${req.rawHeaders[i + 1]}`);
    }
    lines.push(`Host: ${target}`, "", "");
    tunnel(client, lines.join("\r\n"), rest);
  });

  // Some clients tunnel even plain connections: only the service's address is let through.
  server.on("connect", (req, client, rest) => {
    if (!isService(req.url)) {
      refused.push(req.url ?? "");
      client.end("HTTP/1.1 403 Forbidden\r\n\r\n");
      return;
    }
    client.write("HTTP/1.1 200 Connection Established\r\n\r\n");
    tunnel(client, "", rest);
  });

  server.on("connection", (socket) => {
    sockets.add(socket);
    socket.once("close", () => sockets.delete(socket));
  });

  await new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => resolve(undefined));
  });
  const address = server.address();
  const port = typeof address === "object" && address ? address.port : 0;
  return {
    port,
    capability: { proxyType: "manual", httpProxy: `127.0.0.1:${port}`, noProxy: [] },
    refused,
    answered,
    close: () =>
      new Promise((resolve) => {
        for (const socket of sockets) socket.destroy();
        server.close(() => resolve());
      }),
  };
}
