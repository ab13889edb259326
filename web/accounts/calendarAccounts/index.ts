// Calendar accounts: the accounts page, its cards and connect dialogs, and the account models every area reads.
export { useConnectProvider, type ConnectProvider } from "./useConnectProvider";
export * from "./model/palette";
export * from "./model/connectSchemas";
export * from "./model/status";
export * from "./model/reconnect";
