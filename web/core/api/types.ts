/** Every success body wraps its payload. */
export interface ApiEnvelope<T> {
  data: T;
  message?: string;
}

export interface ApiErrorItem {
  title: string;
  detail?: string;
  source?: { pointer?: string };
}

export interface ApiErrorBody {
  errors: ApiErrorItem[];
}

/** A failed request as pages see it. */
export interface ApiErrorInfo {
  status: number | null;
  message: string | null;
  /** First message per field path ("options.0.starts_at"). */
  fields: Record<string, string>;
  /** The request never got an answer. */
  network: boolean;
}

/** The calendar providers the service knows. */
export type Provider = "google" | "microsoft" | "icloud" | "ics" | "device";

/** An answer body handed on unchanged (endpoints without a transform). */
export type AnswerBody = { data?: unknown; message?: string } | null;
