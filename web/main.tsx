import { appEntry } from "./core/entry/appEntry";
import "./styles/index.css";

appEntry();
