import {
  fetchBaseQuery,
  type BaseQueryFn,
  type FetchArgs,
  type FetchBaseQueryError,
  type FetchBaseQueryMeta,
} from "@reduxjs/toolkit/query";
import { sessionExpired, type AuthState } from "@/core/store/authSlice";
import { apiBaseUrl, serializeParams, setServiceHeaders } from "./request";

export { apiBaseUrl, serializeParams };

export type ApiBaseQuery = BaseQueryFn<
  string | FetchArgs,
  unknown,
  FetchBaseQueryError,
  object,
  FetchBaseQueryMeta
>;

export interface BaseQueryOptions {
  /** Origin of the API host; requests go below "<apiUrl>/api/v1/". */
  apiUrl: string;
  /** The interface language at the moment a request is prepared. */
  language: () => string | undefined;
  fetchFn?: typeof fetch;
}

type WithAuth = { auth: AuthState };

/**
 * Sets the headers of every request and ends the session on a 401 whose body was JSON while a token is
 * held. A 401 that did not parse as JSON, or one without a token (a failed sign-in), changes nothing.
 */
export function createBaseQuery(options: BaseQueryOptions): ApiBaseQuery {
  const rawBaseQuery = fetchBaseQuery({
    baseUrl: apiBaseUrl(options.apiUrl),
    paramsSerializer: serializeParams,
    ...(options.fetchFn ? { fetchFn: options.fetchFn } : {}),
    prepareHeaders(headers, { getState }) {
      return setServiceHeaders(headers, options.language(), (getState() as WithAuth).auth.token);
    },
  });

  return async (args, api, extraOptions) => {
    const result = await rawBaseQuery(args, api, extraOptions);
    if (result.error?.status === 401 && (api.getState() as WithAuth).auth.token !== null) {
      api.dispatch(sessionExpired());
    }
    return result;
  };
}
