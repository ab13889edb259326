import { createAsyncThunk } from "@reduxjs/toolkit";
import { restoreFinished, signedOut, userLoaded, type AuthState } from "@/core/store/authSlice";
import { sessionApi } from "./endpoints";
import type { TokenReadResult, TokenStorage } from "./tokenStorage";

/** What the store hands every thunk: the token storage it was made with. */
export interface SessionThunkExtra {
  tokenStorage: TokenStorage;
}

type SessionThunkConfig = { extra: SessionThunkExtra; state: { auth: AuthState } };

/**
 * Loads the current user without a cache entry or subscription. A 401 ends the session through the base
 * query; any other failure leaves the session signed in without a user record.
 */
export const fetchSessionUser = createAsyncThunk<void, void, SessionThunkConfig>(
  "auth/fetchSessionUser",
  async (_arg, { dispatch }) => {
    const result = await dispatch(
      sessionApi.endpoints.me.initiate(undefined, { forceRefetch: true, subscribe: false }),
    );
    if (result.data) dispatch(userLoaded(result.data));
  },
);

/** A token read already under way when the restore starts (the bundle's first one), taken over. */
export interface RestoreStart {
  tokenRead: Promise<TokenReadResult>;
}

export const restoreSession = createAsyncThunk<void, RestoreStart | void, SessionThunkConfig>(
  "auth/restoreSession",
  async (start, { dispatch, extra }) => {
    const read = await (start ? start.tokenRead : extra.tokenStorage.read());
    // A failed read signs this window out without touching the stored entry: the next start tries again.
    const token = read.ok && read.token ? read.token : null;
    dispatch(restoreFinished(token));
    if (!token) return;
    await dispatch(fetchSessionUser());
  },
);

/** Log out: tell the service (its failure changes nothing), then end the session here. */
export const signOut = createAsyncThunk<void, void, SessionThunkConfig>(
  "auth/signOut",
  async (_arg, { dispatch }) => {
    try {
      await dispatch(sessionApi.endpoints.logout.initiate()).unwrap();
    } catch {
      // The token is dropped here either way; the service forgets it when it expires.
    }
    dispatch(signedOut());
  },
);
