import { appEntry } from "./appEntry";
import "@/styles/index.css";

appEntry();
