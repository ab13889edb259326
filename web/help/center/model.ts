import { routePaths } from "@/core/shell";

// The help centre's content: topics of short articles, each a list of blocks, in two languages with the
// same structure. Texts are plain text: "{{app}}" is the product's name and "[[K]]" marks a key.

export type HelpPlatform = "desktop" | "mobile";

export type HelpGotoTarget =
  | "accounts"
  | "booking"
  | "bookingProfile"
  | "bookings"
  | "calendarBlocks"
  | "calendars"
  | "deleteAccount"
  | "home"
  | "newEvent"
  | "permissions"
  | "search"
  | "settings"
  | "timeZone";

export const helpGotoRoutes: Readonly<Record<HelpGotoTarget, string>> = {
  accounts: routePaths.Accounts,
  booking: routePaths.Booking,
  bookingProfile: routePaths.BookingProfile,
  bookings: routePaths.Bookings,
  calendarBlocks: routePaths.CalendarBlocks,
  calendars: routePaths.Calendars,
  deleteAccount: routePaths.DeleteAccount,
  home: routePaths.Home,
  newEvent: routePaths.EventForm,
  permissions: routePaths.Settings,
  search: routePaths.Search,
  settings: routePaths.Settings,
  timeZone: routePaths.TimeZone,
};

interface Shown {
  platforms?: readonly HelpPlatform[];
}

export type HelpBlock = Shown &
  (
    | { kind: "text"; text: string }
    | { kind: "steps"; steps: readonly string[] }
    | { kind: "note"; text: string }
    | { kind: "goto"; target: HelpGotoTarget }
    | { kind: "shortcuts" }
  );

export interface HelpArticle extends Shown {
  id: string;
  title: string;
  /** One sentence. */
  summary: string;
  blocks: readonly HelpBlock[];
  status?: "new";
}

export type HelpTopicIcon =
  | "users"
  | "calendar"
  | "plus"
  | "bell"
  | "lightning"
  | "calendarCheck"
  | "monitor"
  | "padlock"
  | "copy"
  | "shield"
  | "tool";

export interface HelpTopic extends Shown {
  id: string;
  title: string;
  description: string;
  icon: HelpTopicIcon;
  articles: readonly HelpArticle[];
}

export type HelpContent = readonly HelpTopic[];

/** Shown on the desktop only. */
export const desktopOnly: readonly HelpPlatform[] = ["desktop"];
