import { createSlice, type PayloadAction } from "@reduxjs/toolkit";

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

type WithBiometric = { biometric: BiometricState };
export const selectBiometric = (state: WithBiometric): BiometricState => state.biometric;
export const selectIsBiometricEnabled = (state: WithBiometric): boolean =>
  state.biometric.credentialId !== null;
