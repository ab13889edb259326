// The help area's pages and components: the help centre, the command centre with its palette and the
// shortcuts dialog.
import { lazyPage } from "@/core/ui";
export { CommandCenter } from "./CommandCenter";
export { CommandPalette, type CommandPaletteProps } from "./palette/CommandPalette";
export { ShortcutList } from "./shortcuts/ShortcutList";
export { ShortcutsDialog, type ShortcutsDialogProps } from "./shortcuts/ShortcutsDialog";

// Route pages load when first shown.
export const HelpCenterPage = lazyPage(() => import("./center/HelpCenterPage"), "HelpCenterPage");
