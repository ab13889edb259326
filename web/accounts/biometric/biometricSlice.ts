import { createSlice, type PayloadAction } from "@reduxjs/toolkit";
import { z } from "zod";
import type { PersistedSlice } from "@/core/store";

// The enrolment of this computer for sign-in with the reader: the credential's id and whose it is. The
// secret stays in the system's credential store. Kept under "biometric" in the stored record, beside the
// preferences, as it always was.

export interface BiometricState {
  credentialId: number | null;
  email: string | null;
}

export const initialBiometric: BiometricState = { credentialId: null, email: null };

export const biometricSlice = createSlice({
  name: "biometric",
  initialState: initialBiometric,
  reducers: {
    biometricEnabled: (_state, action: PayloadAction<{ credentialId: number; email: string }>) => ({
      credentialId: action.payload.credentialId,
      email: action.payload.email,
    }),
    biometricDisabled: () => initialBiometric,
  },
});

export const { biometricEnabled, biometricDisabled } = biometricSlice.actions;

declare module "@/core/store" {
  interface RegisteredState {
    biometric: BiometricState;
  }
}

type WithBiometric = { biometric: BiometricState };
export const selectBiometric = (state: WithBiometric): BiometricState => state.biometric;
export const selectIsBiometricEnabled = (state: WithBiometric): boolean =>
  state.biometric.credentialId !== null;

const storedBiometric = z.object({
  credentialId: z.number().int().nullable(),
  email: z.string().nullable(),
});

/** The slice as the store takes it from the assembly: a stored value of another shape starts afresh. */
export const biometricStoreSlice: PersistedSlice<BiometricState> = {
  reducer: biometricSlice.reducer,
  read: (stored) => {
    const parsed = storedBiometric.safeParse(stored);
    return parsed.success ? parsed.data : undefined;
  },
};
