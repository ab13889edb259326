// CORS for the app's own asset origin and for pages served from loopback (the browser tests).
const loopback = /^http:\/\/(127\.0\.0\.1|localhost)(:\d{1,5})?$/;

export function allowedOrigin(origin: string | undefined): string | null {
  if (!origin) return null;
  return origin === 'app://localhost' || loopback.test(origin) ? origin : null;
}

export function corsHeaders(origin: string | null, preflight: boolean): Record<string, string> {
  if (!origin) return {};
  const headers: Record<string, string> = { 'Access-Control-Allow-Origin': origin, Vary: 'Origin' };
  if (preflight) {
    headers['Access-Control-Allow-Methods'] = 'GET, POST, PUT, PATCH, DELETE, OPTIONS';
    headers['Access-Control-Allow-Headers'] = 'Authorization, Accept, Accept-Language, Content-Type';
    headers['Access-Control-Max-Age'] = '600';
  }
  return headers;
}
