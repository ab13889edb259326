import "./endpoints";
import { makeStore } from "@/core/store";

/** This web view's one store; every window has its own instance of the same definition. */
export const { store: sharedStore, persistor: sharedPersistor } = makeStore();
