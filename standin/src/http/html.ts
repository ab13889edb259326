// Plain browser pages the stand-in serves itself: sign-in forms and the public booking pages.
import type { Reply } from './reply.ts';

export const escapeHtml = (text: string): string =>
  text.replace(
    /[&<>"']/g,
    (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' })[c]!,
  );

const pageHeaders = {
  'Content-Security-Policy':
    "default-src 'none'; style-src 'unsafe-inline'; img-src 'self'; form-action 'self' tembrio:",
  'X-Frame-Options': 'DENY',
};

/** A small page; `title` is escaped here, `body` must already be safe markup. */
export function htmlPage(
  status: number,
  title: string,
  body: string,
  headers: Record<string, string> = {},
): Reply {
  const page = `<!doctype html><html lang="en"><head><meta charset="utf-8"><title>${escapeHtml(title)}</title>
<style>body{font-family:sans-serif;max-width:28rem;margin:3rem auto;padding:0 1rem}label{display:block;margin:.8rem 0}
input{width:100%;padding:.4rem}button{margin-top:1rem;padding:.5rem 1rem}</style></head><body>${body}</body></html>`;
  return {
    status,
    raw: { contentType: 'text/html; charset=utf-8', bytes: page },
    headers: { ...pageHeaders, ...headers },
  };
}
