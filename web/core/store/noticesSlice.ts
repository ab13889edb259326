import { createSlice } from "@reduxjs/toolkit";
import { sessionExpired, signedIn } from "./authSlice";

/** What the main frame tells the user about the connection and the session, once each; never persisted. */
export interface NoticesState {
  /** The last request failed for lack of a connection, and nothing has reached the service since. */
  serviceUnreachable: boolean;
  /** This run's sign-in could not be kept on this computer: "show" until the user has seen it. */
  signInNotKept: "no" | "show" | "seen";
  /** The service ended the session (a 401): the sign-in page says why until the next sign-in. */
  sessionEnded: boolean;
}

const initialState: NoticesState = { serviceUnreachable: false, signInNotKept: "no", sessionEnded: false };

export const noticesSlice = createSlice({
  name: "notices",
  initialState,
  reducers: {
    serviceUnreachable(state) {
      state.serviceUnreachable = true;
    },
    serviceReachable(state) {
      state.serviceUnreachable = false;
    },
    signInNotKept(state) {
      // Once per run: a later sign-in that is not kept either says nothing new.
      if (state.signInNotKept === "no") state.signInNotKept = "show";
    },
    signInNotKeptSeen(state) {
      if (state.signInNotKept === "show") state.signInNotKept = "seen";
    },
    sessionEndedSeen(state) {
      state.sessionEnded = false;
    },
  },
  extraReducers: (builder) => {
    builder
      .addCase(sessionExpired, (state) => {
        state.sessionEnded = true;
      })
      .addCase(signedIn, (state) => {
        state.sessionEnded = false;
      });
  },
});

export const { serviceUnreachable, serviceReachable, signInNotKept, signInNotKeptSeen, sessionEndedSeen } =
  noticesSlice.actions;

type WithNotices = { notices: NoticesState };
export const selectServiceUnreachable = (state: WithNotices): boolean => state.notices.serviceUnreachable;
export const selectSignInNotKeptShown = (state: WithNotices): boolean =>
  state.notices.signInNotKept === "show";
export const selectSessionEnded = (state: WithNotices): boolean => state.notices.sessionEnded;
