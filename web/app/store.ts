import "./endpoints";
import { makeStore } from "@/core/store";
import { storeSlices } from "./storeSlices";

/** This web view's one store; every window has its own instance of the same definition. */
export const { store: sharedStore, persistor: sharedPersistor } = makeStore({ slices: storeSlices });
