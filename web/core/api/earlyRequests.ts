// Requests the start sends before the service client's modules are evaluated (the session, and what the
// page the window opens on asks for first). The client's first request for the same address and headers
// takes the answer over instead of asking again. Kept free of the client library and the store, so the
// start's own small script can send them while the rest of the bundle is still being compiled.

interface EarlyRequest {
  headers: Headers;
  response: Promise<Response>;
  sentAt: number;
}

/** An answer not taken by then is dropped: a later request must not get an old list. */
export const earlyAnswerLifetimeMs = 15_000;

const early = new Map<string, EarlyRequest>();

function keep(url: string, headers: Headers, now: number): Promise<Response> {
  const response = fetch(url, { headers });
  // A failure is the taker's to report; until then it is no unhandled rejection.
  response.catch(() => {});
  early.set(new URL(url).href, { headers, response, sentAt: now });
  return response;
}

/** Sends a GET for `url` with `headers` and keeps its answer for the client. */
export function sendEarlyRequest(url: string, headers: Headers, now = Date.now()): void {
  keep(url, headers, now);
}

/**
 * Sends and keeps a GET as `sendEarlyRequest` does, and answers a copy of the answer for the sender's own
 * reading (a condition for a further request), made before the client can read it. Only asked for where it
 * is read: an unread copy would hold a second buffer of the body.
 */
export function readEarlyRequest(url: string, headers: Headers, now = Date.now()): Promise<Response> {
  const copy = keep(url, headers, now).then((answer) => answer.clone());
  copy.catch(() => {});
  return copy;
}

function sameHeaders(a: Headers, b: Headers): boolean {
  const [left, right] = [[...a], [...b]];
  return (
    left.length === right.length &&
    left.every(([name, value], i) => right[i]?.[0] === name && right[i]?.[1] === value)
  );
}

/**
 * The early answer for the first request the client makes to its address: handed over when that request
 * is the same (method, headers) and the answer is recent, otherwise dropped so the client asks for
 * itself. Either way only once.
 */
export function takeEarlyResponse(request: Request, now = Date.now()): Promise<Response> | undefined {
  const taken = early.get(request.url);
  if (!taken) return undefined;
  early.delete(request.url);
  const fits =
    request.method === "GET" &&
    now - taken.sentAt <= earlyAnswerLifetimeMs &&
    sameHeaders(request.headers, taken.headers);
  return fits ? taken.response : undefined;
}

/** Forgets every early request (a new start, or a test). */
export function dropEarlyRequests(): void {
  early.clear();
}
