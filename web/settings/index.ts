// The settings area's door: the sections other areas fill, which the assembly hands to the page.
export type { SettingsSections } from "./sections";
