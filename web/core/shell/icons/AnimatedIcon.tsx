import type { AnimationItem } from "lottie-web";
import { useEffect, useRef } from "react";
import calendarAnimation from "react-useanimations/lib/calendar";
import copyAnimation from "react-useanimations/lib/copy";
import helpAnimation from "react-useanimations/lib/help";
import homeAnimation from "react-useanimations/lib/home";
import mailAnimation from "react-useanimations/lib/mail";
import settingsAnimation from "react-useanimations/lib/settings";
import { attachHoverTrigger } from "./hoverTrigger";
import { iconClassName, iconLabelProps } from "./iconBox";

/** "hover" plays forward on enter and back on leave; "replay" plays once from the start on enter. */
export type AnimationTrigger = "hover" | "replay";

export interface AnimatedIconProps {
  className?: string;
  /** Icons are decoration next to a text label unless the caller says otherwise. */
  "aria-hidden"?: boolean;
  "aria-label"?: string;
}

interface AnimationSource {
  animationData: unknown;
}

// The animation modules are CommonJS: depending on the bundler's interop their record arrives as the
// import itself or under its `default`. Both shapes give the same animation data.
type AnimationModule = AnimationSource | { default: AnimationSource };

function animationDataOf(source: AnimationModule): unknown {
  return "animationData" in source ? source.animationData : source.default.animationData;
}

function AnimatedIcon({
  source,
  trigger,
  className,
  ...aria
}: AnimatedIconProps & { source: AnimationModule; trigger: AnimationTrigger }) {
  const container = useRef<HTMLSpanElement>(null);
  useEffect(() => {
    const element = container.current;
    if (!element) return;
    let animation: AnimationItem | null = null;
    let removed = false;
    let detach = () => {};
    // The player is loaded with the first icon; until then the icon is an empty box of its size.
    void import("lottie-web/build/player/lottie_light")
      .then(({ default: lottie }) => {
        if (removed) return;
        animation = lottie.loadAnimation({
          container: element,
          renderer: "svg",
          loop: false,
          autoplay: false,
          animationData: structuredClone(animationDataOf(source)),
        });
        detach = attachHoverTrigger(element, {
          enter: () => {
            if (!animation) return;
            if (trigger === "replay") animation.goToAndPlay(0, true);
            else {
              animation.setDirection(1);
              animation.play();
            }
          },
          leave: () => {
            if (!animation || trigger !== "hover") return;
            animation.setDirection(-1);
            animation.play();
          },
        });
      })
      .catch(() => {
        // Without the player the icon stays an empty box; the label next to it still says everything.
      });
    return () => {
      removed = true;
      detach();
      animation?.destroy();
    };
  }, [source, trigger]);
  return <span ref={container} className={iconClassName(className)} {...iconLabelProps(aria)} />;
}

export function HomeAnimatedIcon(props: AnimatedIconProps) {
  return <AnimatedIcon source={homeAnimation} trigger="hover" {...props} />;
}
export function CalendarAnimatedIcon(props: AnimatedIconProps) {
  return <AnimatedIcon source={calendarAnimation} trigger="hover" {...props} />;
}
export function SettingsAnimatedIcon(props: AnimatedIconProps) {
  return <AnimatedIcon source={settingsAnimation} trigger="hover" {...props} />;
}
export function HelpAnimatedIcon(props: AnimatedIconProps) {
  return <AnimatedIcon source={helpAnimation} trigger="replay" {...props} />;
}
export function CopyAnimatedIcon(props: AnimatedIconProps) {
  return <AnimatedIcon source={copyAnimation} trigger="hover" {...props} />;
}
export function MailAnimatedIcon(props: AnimatedIconProps) {
  return <AnimatedIcon source={mailAnimation} trigger="hover" {...props} />;
}
