import { biometricStoreSlice } from "@/accounts";
import type { StoreSlices } from "@/core/store";

/** The areas' slices the store holds beside core's own, each kept in storage under its name. */
export const storeSlices = { biometric: biometricStoreSlice } satisfies StoreSlices;
