// The animated icons: outline drawings of our own that play a short motion when the nearest pressable
// ancestor is entered or focused.
import { useEffect, useRef, type ReactNode } from "react";
import { attachHoverTrigger } from "./hoverTrigger";
import { iconClassName, iconLabelProps } from "./iconBox";

export interface AnimatedIconProps {
  className?: string;
  /** Icons are decoration next to a text label unless the caller says otherwise. */
  "aria-hidden"?: boolean;
  "aria-label"?: string;
}

type Motion = "wiggle" | "pop" | "spin" | "nudge";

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

/** Each icon's outline and the motion it plays. */
const outlines = {
  calendar: {
    motion: "pop",
    drawing: (
      <>
        <rect x="3" y="4" width="18" height="18" rx="2" />
        <path d="M16 2v4M8 2v4M3 10h18" />
      </>
    ),
  },
  help: {
    motion: "pop",
    drawing: (
      <>
        <circle cx="12" cy="12" r="10" />
        <path d="M9.1 9a3 3 0 0 1 5.8 1c0 2-3 3-3 3" />
        <path d="M12 17h.01" />
      </>
    ),
  },
  home: {
    motion: "nudge",
    drawing: (
      <>
        <path d="M3 10.5 12 3l9 7.5" />
        <path d="M5 9v12h14V9" />
        <path d="M10 21v-6h4v6" />
      </>
    ),
  },
  link: {
    motion: "wiggle",
    drawing: (
      <>
        <path d="M10 13a5 5 0 0 0 7.5.5l3-3a5 5 0 0 0-7-7l-1.7 1.7" />
        <path d="M14 11a5 5 0 0 0-7.5-.5l-3 3a5 5 0 0 0 7 7l1.7-1.7" />
      </>
    ),
  },
  messageCircle: {
    motion: "wiggle",
    drawing: (
      <>
        <path d="M7.9 20A9 9 0 1 0 4 16.1L2 22Z" />
      </>
    ),
  },
  moon: {
    motion: "wiggle",
    drawing: (
      <>
        <path d="M21 12.8A9 9 0 1 1 11.2 3a7 7 0 0 0 9.8 9.8z" />
      </>
    ),
  },
  phone: {
    motion: "wiggle",
    drawing: (
      <>
        <rect x="6" y="2" width="12" height="20" rx="2" />
        <path d="M11 18h2" />
      </>
    ),
  },
  refresh: {
    motion: "spin",
    drawing: (
      <>
        <path d="M21 12a9 9 0 1 1-2.6-6.4L21 8" />
        <path d="M21 3v5h-5" />
      </>
    ),
  },
  settings: {
    motion: "spin",
    drawing: (
      <>
        <circle cx="12" cy="12" r="3" />
        <circle cx="12" cy="12" r="7" />
        <path d="M12 2v3M12 19v3M2 12h3M19 12h3M4.9 4.9 7 7M17 17l2.1 2.1M4.9 19.1 7 17M17 7l2.1-2.1" />
      </>
    ),
  },
  sun: {
    motion: "spin",
    drawing: (
      <>
        <circle cx="12" cy="12" r="4" />
        <path d="M12 2v2M12 20v2M4.9 4.9l1.4 1.4M17.7 17.7l1.4 1.4M2 12h2M20 12h2M4.9 19.1l1.4-1.4M17.7 6.3l1.4-1.4" />
      </>
    ),
  },
  users: {
    motion: "pop",
    drawing: (
      <>
        <path d="M16 21v-2a4 4 0 0 0-4-4H6a4 4 0 0 0-4 4v2" />
        <circle cx="9" cy="7" r="4" />
        <path d="M22 21v-2a4 4 0 0 0-3-3.9M16 3.1a4 4 0 0 1 0 7.8" />
      </>
    ),
  },
} satisfies Record<string, { motion: Motion; drawing: ReactNode }>;

type IconName = keyof typeof outlines;

function animatedIcon(name: IconName) {
  const { motion, drawing } = outlines[name];
  return function OutlineIcon(props: AnimatedIconProps) {
    return (
      <MotionIcon motion={motion} {...props}>
        {drawing}
      </MotionIcon>
    );
  };
}

export const CalendarAnimatedIcon = animatedIcon("calendar");
export const HelpAnimatedIcon = animatedIcon("help");
export const HomeAnimatedIcon = animatedIcon("home");
export const LinkAnimatedIcon = animatedIcon("link");
export const MessageCircleAnimatedIcon = animatedIcon("messageCircle");
export const MoonAnimatedIcon = animatedIcon("moon");
export const PhoneAnimatedIcon = animatedIcon("phone");
export const RefreshAnimatedIcon = animatedIcon("refresh");
export const SettingsAnimatedIcon = animatedIcon("settings");
export const SunAnimatedIcon = animatedIcon("sun");
export const UsersAnimatedIcon = animatedIcon("users");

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
