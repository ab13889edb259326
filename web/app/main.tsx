// Must stay the first import: modules are evaluated in import order.
import { earlyTokenRead } from "./earlyStart";
import "./zodSettings";
import { appEntry } from "./appEntry";
import "@/styles/index.css";

appEntry({ tokenRead: earlyTokenRead });
