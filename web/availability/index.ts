// The availability area's door: the dialog that copies the user's free time as text.
export { AvailabilityDialog } from "./AvailabilityDialog";
export { formatAvailabilityText } from "./formatAvailabilityText";
