// Answers in the service's envelopes: success {data, message?}, failure {errors: [{title, detail, source?}]}.
import { t, type Lang, type MsgKey } from '../i18n.ts';

export interface Reply {
  status: number;
  body?: unknown;
  /** Raw bytes (images, pages) sent as they are. */
  raw?: { contentType: string; bytes: Buffer | string };
  headers?: Record<string, string>;
}

export interface Issue {
  pointer: string | null;
  key: MsgKey;
  params?: Record<string, string | number>;
}

export function ok(data: unknown, message?: string, status = 200): Reply {
  return { status, body: message === undefined ? { data } : { data, message } };
}

export function failure(status: number, lang: Lang, issues: readonly Issue[]): Reply {
  const title = status === 422 ? t(lang, 'invalid') : t(lang, issues[0]?.key ?? 'serverError');
  return {
    status,
    body: {
      errors: issues.map((issue) => {
        const detail = t(lang, issue.key, issue.params);
        return issue.pointer === null
          ? { title: status === 422 ? title : detail, detail }
          : { title, detail, source: { pointer: issue.pointer } };
      }),
    },
  };
}

/** Thrown by handlers to end a request with an error; the request's changes are then dropped. */
export class ApiError extends Error {
  constructor(
    readonly status: number,
    readonly issues: readonly Issue[],
    readonly headers: Record<string, string> = {},
  ) {
    super(`status ${status}: ${issues.map((i) => i.key).join(', ')}`);
  }
}

export const notFound = (): ApiError => new ApiError(404, [{ pointer: null, key: 'notFound' }]);
export const invalid = (pointer: string, key: MsgKey, params?: Record<string, string | number>): ApiError =>
  new ApiError(422, [{ pointer, key, ...(params ? { params } : {}) }]);

/** The service's 429: asked too often, with the seconds to wait in Retry-After. */
export function tooManyRequests(retryAfterSeconds: number, key: MsgKey = 'tooOften'): ApiError {
  return new ApiError(429, [{ pointer: null, key }], {
    'Retry-After': String(retryAfterSeconds),
  });
}
