// The availability area's pages and components; its models, rules and requests are behind "@/availability".
export { AvailabilityDialog } from "./AvailabilityDialog";
