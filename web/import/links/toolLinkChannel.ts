// Tool links on their way to the import host, kept (the last 20) while nobody is signed in.
import { createBufferedChannel } from "@/import/bufferedChannel";
import type { ToolLink } from "./toolLink";

export const toolLinkChannel = createBufferedChannel<ToolLink>();
