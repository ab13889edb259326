// The animated icons the animation set has no drawing for: outline drawings of our own that play a short
// motion when the nearest pressable ancestor is entered or focused, like the drawn ones.
import { useEffect, useRef, type ReactNode } from "react";
import type { AnimatedIconProps } from "./AnimatedIcon";
import { attachHoverTrigger } from "./hoverTrigger";
import { iconClassName, iconLabelProps } from "./iconBox";

type Motion = "wiggle" | "pop" | "spin" | "nudge" | "flash";

const motions: Record<Motion, { keyframes: Keyframe[]; duration: number }> = {
  wiggle: {
    keyframes: [
      { transform: "rotate(0deg)" },
      { transform: "rotate(-12deg)" },
      { transform: "rotate(10deg)" },
      { transform: "rotate(-5deg)" },
      { transform: "rotate(0deg)" },
    ],
    duration: 500,
  },
  pop: {
    keyframes: [
      { transform: "scale(1)" },
      { transform: "scale(1.18)" },
      { transform: "scale(0.96)" },
      { transform: "scale(1)" },
    ],
    duration: 450,
  },
  spin: { keyframes: [{ transform: "rotate(0deg)" }, { transform: "rotate(360deg)" }], duration: 650 },
  nudge: {
    keyframes: [
      { transform: "translate(0, 0)" },
      { transform: "translate(2px, -2px)" },
      { transform: "translate(0, 0)" },
    ],
    duration: 400,
  },
  flash: {
    keyframes: [{ opacity: 1 }, { opacity: 0.25 }, { opacity: 1 }, { opacity: 0.5 }, { opacity: 1 }],
    duration: 450,
  },
};

const reducedMotion = () => window.matchMedia?.("(prefers-reduced-motion: reduce)").matches ?? false;

function MotionIcon({
  motion,
  children,
  className,
  ...aria
}: AnimatedIconProps & { motion: Motion; children: ReactNode }) {
  const svg = useRef<SVGSVGElement>(null);
  useEffect(() => {
    const element = svg.current;
    if (!element) return;
    return attachHoverTrigger(element, {
      enter: () => {
        // Web views without the animation interface, and users who asked for less motion, see it still.
        if (typeof element.animate !== "function" || reducedMotion()) return;
        element.animate(motions[motion].keyframes, {
          duration: motions[motion].duration,
          easing: "ease-in-out",
        });
      },
      leave: () => {},
    });
  }, [motion]);
  return (
    <svg
      ref={svg}
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth={2}
      strokeLinecap="round"
      strokeLinejoin="round"
      className={iconClassName(className)}
      data-motion={motion}
      {...iconLabelProps(aria)}
    >
      {children}
    </svg>
  );
}

export function MessageCircleAnimatedIcon(props: AnimatedIconProps) {
  return (
    <MotionIcon motion="wiggle" {...props}>
      <path d="M7.9 20A9 9 0 1 0 4 16.1L2 22Z" />
    </MotionIcon>
  );
}
export function UsersAnimatedIcon(props: AnimatedIconProps) {
  return (
    <MotionIcon motion="pop" {...props}>
      <path d="M16 21v-2a4 4 0 0 0-4-4H6a4 4 0 0 0-4 4v2" />
      <circle cx="9" cy="7" r="4" />
      <path d="M22 21v-2a4 4 0 0 0-3-3.9M16 3.1a4 4 0 0 1 0 7.8" />
    </MotionIcon>
  );
}
export function ClockAnimatedIcon(props: AnimatedIconProps) {
  return (
    <MotionIcon motion="wiggle" {...props}>
      <circle cx="12" cy="12" r="10" />
      <path d="M12 6v6l4 2" />
    </MotionIcon>
  );
}
export function LinkAnimatedIcon(props: AnimatedIconProps) {
  return (
    <MotionIcon motion="wiggle" {...props}>
      <path d="M10 13a5 5 0 0 0 7.5.5l3-3a5 5 0 0 0-7-7l-1.7 1.7" />
      <path d="M14 11a5 5 0 0 0-7.5-.5l-3 3a5 5 0 0 0 7 7l1.7-1.7" />
    </MotionIcon>
  );
}
export function MonitorAnimatedIcon(props: AnimatedIconProps) {
  return (
    <MotionIcon motion="pop" {...props}>
      <rect x="2" y="3" width="20" height="14" rx="2" />
      <path d="M8 21h8M12 17v4" />
    </MotionIcon>
  );
}
export function MoonAnimatedIcon(props: AnimatedIconProps) {
  return (
    <MotionIcon motion="wiggle" {...props}>
      <path d="M21 12.8A9 9 0 1 1 11.2 3a7 7 0 0 0 9.8 9.8z" />
    </MotionIcon>
  );
}
export function NavigationAnimatedIcon(props: AnimatedIconProps) {
  return (
    <MotionIcon motion="nudge" {...props}>
      <path d="M3 11 22 2l-9 19-2-8Z" />
    </MotionIcon>
  );
}
export function PhoneAnimatedIcon(props: AnimatedIconProps) {
  return (
    <MotionIcon motion="wiggle" {...props}>
      <rect x="6" y="2" width="12" height="20" rx="2" />
      <path d="M11 18h2" />
    </MotionIcon>
  );
}
export function ShieldAnimatedIcon(props: AnimatedIconProps) {
  return (
    <MotionIcon motion="pop" {...props}>
      <path d="M12 22s8-4 8-10V5l-8-3-8 3v7c0 6 8 10 8 10Z" />
    </MotionIcon>
  );
}
export function SunAnimatedIcon(props: AnimatedIconProps) {
  return (
    <MotionIcon motion="spin" {...props}>
      <circle cx="12" cy="12" r="4" />
      <path d="M12 2v2M12 20v2M4.9 4.9l1.4 1.4M17.7 17.7l1.4 1.4M2 12h2M20 12h2M4.9 19.1l1.4-1.4M17.7 6.3l1.4-1.4" />
    </MotionIcon>
  );
}
export function RefreshAnimatedIcon(props: AnimatedIconProps) {
  return (
    <MotionIcon motion="spin" {...props}>
      <path d="M21 12a9 9 0 1 1-2.6-6.4L21 8" />
      <path d="M21 3v5h-5" />
    </MotionIcon>
  );
}
export function ToolAnimatedIcon(props: AnimatedIconProps) {
  return (
    <MotionIcon motion="wiggle" {...props}>
      <path d="M14.7 6.3a1 1 0 0 0 0 1.4l1.6 1.6a1 1 0 0 0 1.4 0l3.8-3.8a6 6 0 0 1-7.9 7.9l-6.9 6.9a2.1 2.1 0 0 1-3-3l6.9-6.9a6 6 0 0 1 7.9-7.9Z" />
    </MotionIcon>
  );
}
export function ZapAnimatedIcon(props: AnimatedIconProps) {
  return (
    <MotionIcon motion="flash" {...props}>
      <path d="M13 2 3 14h9l-1 8 10-12h-9Z" />
    </MotionIcon>
  );
}

/**
 * The eye on a password field's show/hide button, which says what a click does: plain while the field hides
 * its text, struck through while it shows it. The stroke draws in and out as `shown` changes.
 */
export function VisibilityAnimatedIcon({
  shown,
  className,
  ...aria
}: AnimatedIconProps & { shown: boolean }) {
  return (
    <svg
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth={2}
      strokeLinecap="round"
      strokeLinejoin="round"
      className={iconClassName(className)}
      data-shown={shown}
      {...iconLabelProps(aria)}
    >
      <path d="M2 12s3.5-7 10-7 10 7 10 7-3.5 7-10 7S2 12 2 12Z" />
      <circle cx="12" cy="12" r="3" />
      <path
        d="m3 3 18 18"
        strokeDasharray={26}
        strokeDashoffset={shown ? 0 : 26}
        className="transition-[stroke-dashoffset] duration-300 motion-reduce:transition-none"
      />
    </svg>
  );
}
