import { Kbd } from "@heroui/react";

/**
 * One step of a shortcut: its keys, pressed together, in one cap. The toolkit's cap narrows word spaces
 * to nothing (it expects one element per key), which would print "Ctrl K" as "CtrlK".
 */
export function KeyCap({ keys }: { keys: readonly string[] }) {
  return <Kbd className="whitespace-nowrap font-sans [word-spacing:normal]">{keys.join(" ")}</Kbd>;
}
