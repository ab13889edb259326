// The import area's components; its readers, links, channels and hooks are behind "@/import".
export { DeepLinkHandler } from "./links/DeepLinkHandler";
export { ImportHost } from "./host/ImportHost";
export { ImportPicker } from "./host/ImportPicker";
export { WidgetDropZone } from "./drop/WidgetDropZone";
