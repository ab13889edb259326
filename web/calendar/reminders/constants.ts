// Lead times of reminders, in minutes unless named otherwise.

/** Minutes between each reminder and the event start (positive = before). */
export type { ReminderMinutes } from "@/core/session/types";

export const minutesPerDay = 1440;
export const minutesPerHour = 60;
export const msPerMinute = 60_000;
export const daysPerWeek = 7;
/** Four weeks: nothing earlier is accepted. */
export const longestLead = 40_320;
/** -1..-1439 put an all-day event's reminder at 00:01..23:59 of the day itself. */
export const allDayFloor = -1439;
/** "When it starts". */
export const timedFloor = 0;
export const mostRemindersPerEvent = 31;
/** Consecutive days at one time of day from this many on are shown as one "daily" row. */
export const dailyRowMinimum = 3;
export const allDayDefaultTime = "09:00";
/** The choices of the user's default list. */
export const defaultReminderPresets: readonly number[] = [5, 10, 15, 30, 60, 120, 1440];

export type ReminderUnit = "minutes" | "hours" | "days" | "weeks";

export const quickReminderPicks: readonly { amount: number; unit: ReminderUnit }[] = [
  { amount: 10, unit: "minutes" },
  { amount: 1, unit: "hours" },
  { amount: 1, unit: "days" },
  { amount: 1, unit: "weeks" },
];

export type ReminderProblem = "invalid" | "tooEarly" | "afterStart" | "already" | "tooMany";
