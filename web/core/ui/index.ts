// The UI kit: the controls and pieces every page draws with, on the component library alone.

export * from "./icons/AnimatedIcons";
export * from "./icons/StaticIcons";
export { pressableSelector } from "./icons/hoverTrigger";
export { FieldMessage } from "./FieldMessage";
export { LoadFailedCard } from "./LoadFailedCard";
export { lazyPage } from "./lazyPage";
export { BackButton, PageContainer, PageHeader, pagePaddingX } from "./PageFrame";
export { PendingContent } from "./PendingContent";
export { SingleChoice, type SingleChoiceProps } from "./SingleChoice";
export { SkeletonGroup, SkeletonText, skeletonSizes, type SkeletonSize } from "./Skeleton";
export { SwitchRow } from "./SwitchRow";
export { ToggleChip, type ToggleChipProps } from "./ToggleChip";
