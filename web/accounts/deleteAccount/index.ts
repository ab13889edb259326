export { DeleteAccountPage } from "./DeleteAccountPage";
