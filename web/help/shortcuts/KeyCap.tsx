import { Kbd } from "@heroui/react";

/** One step of a shortcut: its keys, pressed together, in one cap. */
export function KeyCap({ keys }: { keys: readonly string[] }) {
  return <Kbd className="whitespace-nowrap font-sans">{keys.join(" ")}</Kbd>;
}
