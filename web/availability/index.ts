// The availability area's rules door: the free-time request and its records, and the text it copies.
// The dialog: "@/availability/ui".
export * from "./api";
export { formatAvailabilityText } from "./formatAvailabilityText";
