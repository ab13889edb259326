import { lazyPage } from "@/core/ui";

// Route pages load when first shown.
export const DeleteAccountPage = lazyPage(() => import("./DeleteAccountPage"), "DeleteAccountPage");
