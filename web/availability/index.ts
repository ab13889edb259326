// The availability area's door: the dialog that copies the user's free time as text, and the two controls
// its options are made of, which the other settings-like pages share.
export { AvailabilityDialog } from "./AvailabilityDialog";
export { formatAvailabilityText } from "./formatAvailabilityText";
export { SegmentChoice } from "./SegmentChoice";
export { SwitchRow } from "./SwitchRow";
