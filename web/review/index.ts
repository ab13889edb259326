// The review area's door: duplicate and conflict review ("/review") and its service requests.
export * from "./api";
