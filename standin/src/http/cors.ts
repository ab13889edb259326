// Which browser origins may read the stand-in's answers, and the headers that tell them so.
export const APP_ORIGIN = 'app://localhost';

export function allowedOrigin(origin: string | undefined, allowed: ReadonlySet<string>): string | null {
  return origin && allowed.has(origin) ? origin : null;
}

export function corsHeaders(origin: string | null, preflight: boolean): Record<string, string> {
  const headers: Record<string, string> = { Vary: 'Origin' };
  if (!origin) return headers;
  headers['Access-Control-Allow-Origin'] = origin;
  if (preflight) {
    headers['Access-Control-Allow-Methods'] = 'GET, POST, PUT, PATCH, DELETE, OPTIONS';
    headers['Access-Control-Allow-Headers'] = 'Authorization, Accept, Accept-Language, Content-Type';
    headers['Access-Control-Max-Age'] = '600';
  }
  return headers;
}
