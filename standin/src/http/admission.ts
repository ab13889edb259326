// Who may talk to the stand-in at all. It listens on loopback, yet any web page the user opens can make
// the browser send it requests: a Host other than its own address means a name rebound to loopback, and
// a form posted to its sign-in pages from another site carries that site's Origin.

/** Whether the Host header names the stand-in itself (or the site address it was given). */
export function ownHost(host: string | undefined, port: number, siteHost: string | null): boolean {
  if (!host) return false;
  const name = host.toLowerCase();
  return name === `127.0.0.1:${port}` || name === `localhost:${port}` || name === siteHost;
}

/** Whether a form post comes from the stand-in's own pages: no Origin (not a browser) or its own. */
export function ownFormOrigin(origin: string | undefined, host: string): boolean {
  return origin === undefined || origin.toLowerCase() === `http://${host.toLowerCase()}`;
}
