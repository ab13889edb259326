// The main window's side of the desktop surfaces: tells the other windows when events change and opens
// the routes they ask for.
import { useEventsChangedBroadcast } from "@/surfaces/events/eventsChanged";
import { useSurfaceNavigateReceiver } from "@/surfaces/events/useSurfaceNavigateReceiver";

export function SurfaceBridge() {
  useEventsChangedBroadcast();
  useSurfaceNavigateReceiver();
  return null;
}
