// The framework's window commands a widget page runs on its own window. Physical pixels throughout.
import { invoke, type HostResult } from "@/core/host";
import { isSize, readMonitor, readMonitors, type HostMonitor, type Point, type Size } from "./placement";

export const windowMovedEvent = "window:moved";

const command = (name: string) => `plugin:window|${name}`;

/** A successful reply read into its type; a reply the reader refuses (undefined) is an error like any other. */
async function query<T>(name: string, read: (value: unknown) => T | undefined): Promise<HostResult<T>> {
  const result = await invoke(command(name));
  if (result.kind !== "ok") return result;
  const value = read(result.value);
  return value === undefined
    ? { kind: "error", error: `${name} gave no usable answer` }
    : { kind: "ok", value };
}

const readSize = (value: unknown): Size | undefined =>
  isSize(value) ? { width: value.width, height: value.height } : undefined;

export const widgetWindow = {
  availableMonitors: (): Promise<HostResult<HostMonitor[]>> => query("available_monitors", readMonitors),
  primaryMonitor: (): Promise<HostResult<HostMonitor | null>> => query("primary_monitor", readMonitor),
  currentMonitor: (): Promise<HostResult<HostMonitor | null>> => query("current_monitor", readMonitor),
  outerSize: (): Promise<HostResult<Size>> => query("outer_size", readSize),
  setPosition: (p: Point): Promise<HostResult<unknown>> =>
    invoke(command("set_position"), { x: p.x, y: p.y }),
  show: (): Promise<HostResult<unknown>> => invoke(command("show")),
  startDragging: (): Promise<HostResult<unknown>> => invoke(command("start_dragging")),
};

/** The value of a host result, or a thrown error with the host's text. */
export function unwrapHost<T>(result: HostResult<T>): T {
  if (result.kind === "ok") return result.value;
  throw new Error(result.kind === "error" ? result.error : "not inside the desktop host");
}
