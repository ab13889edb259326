import "../api/endpoints";
import { makeStore } from "../store/store";

/** This web view's one store; every window has its own instance of the same definition. */
export const { store: sharedStore, persistor: sharedPersistor } = makeStore();
