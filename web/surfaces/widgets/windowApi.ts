// The framework's window commands a widget page runs on its own window. Physical pixels throughout.
import { invoke, type HostResult } from "@/core/host";
import type { HostMonitor, Point, Size } from "./placement";

export const windowMovedEvent = "window:moved";

const command = (name: string) => `plugin:window|${name}`;

export const widgetWindow = {
  availableMonitors: (): Promise<HostResult<HostMonitor[]>> => invoke(command("available_monitors")),
  primaryMonitor: (): Promise<HostResult<HostMonitor | null>> => invoke(command("primary_monitor")),
  currentMonitor: (): Promise<HostResult<HostMonitor | null>> => invoke(command("current_monitor")),
  outerSize: (): Promise<HostResult<Size>> => invoke(command("outer_size")),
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
