// The page of one widget window: its settings, theme and place, today's and the coming week's events, and
// the panel that shows them in the chosen layout.
import { Spinner } from "@heroui/react";
import { useEffect, type ComponentType, type MouseEvent, type PointerEvent, type ReactNode } from "react";
import { isDesktopHost } from "@/core/host";
import type { WidgetLayout } from "@/core/store";
import { useSurfaceDay } from "@/surfaces/clock/useDayEvents";
import { navigateMain } from "@/surfaces/events/surfaceEvents";
import { ClockWidget } from "./layouts/ClockWidget";
import { NextWidget } from "./layouts/NextWidget";
import { TodayWidget } from "./layouts/TodayWidget";
import { WeekWidget } from "./layouts/WeekWidget";
import type { LayoutProps } from "./layouts/shared";
import { useWidgetConfig } from "./useWidgetConfig";
import { useWidgetPlacement } from "./useWidgetPlacement";
import { useWidgetTheme } from "./useWidgetTheme";

export const widgetEventDays = 8;
export const clockLayoutTickMs = 5_000;
export const widgetTickMs = 30_000;

/** What a press or double click on the panel leaves alone: the controls inside it. */
const controlSelector = 'button, a, input, select, textarea, [role="button"]';

export function isOnControl(target: EventTarget | null): boolean {
  return target instanceof Element && target.closest(controlSelector) !== null;
}

const layouts: Record<WidgetLayout, (props: LayoutProps) => ReactNode> = {
  next: NextWidget,
  today: TodayWidget,
  week: WeekWidget,
  clock: ClockWidget,
};

/** The window itself is transparent: only the rounded panel shows on the desktop. */
function useTransparentPage(): void {
  useEffect(() => {
    document.body.classList.remove("bg-background");
    document.body.style.background = "transparent";
    document.documentElement.style.background = "transparent";
  }, []);
}

function WidgetFrame({ children, startDrag }: { children: ReactNode; startDrag: () => void }) {
  useTransparentPage();
  const onPointerDown = (e: PointerEvent) => {
    if (e.button !== 0 || isOnControl(e.target) || !isDesktopHost()) return;
    startDrag();
  };
  const onDoubleClick = (e: MouseEvent) => {
    if (!isOnControl(e.target)) void navigateMain({ path: "/" });
  };
  return (
    <main
      data-surface="widget"
      onPointerDown={onPointerDown}
      onDoubleClick={onDoubleClick}
      className="bg-background/90 text-foreground border-separator flex h-screen flex-col overflow-hidden rounded-2xl border p-3 backdrop-blur select-none"
    >
      {children}
    </main>
  );
}

/** What the assembly hands in to take drops on the panel (files and text dragged onto the widget). */
export type WidgetDropArea = ComponentType<{ children: ReactNode }>;

const NoDropArea: WidgetDropArea = ({ children }) => children;

export function WidgetView({ id, DropArea = NoDropArea }: { id: number; DropArea?: WidgetDropArea }) {
  const widget = useWidgetConfig(id);
  useWidgetTheme(widget);
  const startDrag = useWidgetPlacement(widget);
  const showsClock = widget.layout === "clock";
  const { now, events, isLoading } = useSurfaceDay({
    tickMs: showsClock ? clockLayoutTickMs : widgetTickMs,
    days: widgetEventDays,
    showsMinute: showsClock,
  });
  const Layout = layouts[widget.layout] ?? NextWidget;
  return (
    <WidgetFrame startDrag={startDrag}>
      <DropArea>
        <div data-widget-id={id} data-layout={widget.layout} className="flex min-h-0 flex-1 flex-col">
          {isLoading ? <Spinner className="m-auto" /> : <Layout events={events} now={now} />}
        </div>
      </DropArea>
    </WidgetFrame>
  );
}
