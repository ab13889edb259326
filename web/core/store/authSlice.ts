import { createAction, createSlice, type PayloadAction } from "@reduxjs/toolkit";
import type { AuthResponse, SessionUser } from "@/core/session/types";

export interface AuthState {
  status: "restoring" | "ready";
  token: string | null;
  user: SessionUser | null;
}

const initialState: AuthState = { status: "restoring", token: null, user: null };
const signedOutState: AuthState = { status: "ready", token: null, user: null };

export const authSlice = createSlice({
  name: "auth",
  initialState,
  reducers: {
    restoreFinished(state, action: PayloadAction<string | null>) {
      state.status = "ready";
      state.token = action.payload;
    },
    signedIn(_state, action: PayloadAction<AuthResponse>) {
      return { status: "ready", token: action.payload.token, user: action.payload.user };
    },
    userLoaded(state, action: PayloadAction<SessionUser>) {
      state.user = action.payload;
    },
    signedOut: () => signedOutState,
    sessionExpired: () => signedOutState,
  },
});

export const { restoreFinished, signedIn, userLoaded, signedOut, sessionExpired } = authSlice.actions;

/** The token store now holds this window's session, or none after a sign-out: other windows may read it. */
export const sessionStored = createAction("auth/sessionStored");

type WithAuth = { auth: AuthState };
export const selectIsAuthenticated = (state: WithAuth): boolean => state.auth.token !== null;
export const selectIsRestoring = (state: WithAuth): boolean => state.auth.status === "restoring";
export const selectUser = (state: WithAuth): SessionUser | null => state.auth.user;
export const selectToken = (state: WithAuth): string | null => state.auth.token;
