// What a booking link, its questions and the public page may hold, and the patterns of their addresses.
import type { TimeRange, WeekdayKey } from "@/booking/api";

export const bookingLimits = {
  titleLength: 120,
  slugLength: 60,
  descriptionLength: 2000,
  locationLength: 255,
  durationMin: 5,
  durationMax: 480,
  rangesPerDay: 6,
  questions: 10,
  questionLabelLength: 200,
  choicesMin: 2,
  choicesMax: 20,
  choiceLength: 100,
  placeholderLength: 120,
  handleMin: 3,
  handleMax: 30,
  // The service's ranges for the number fields; the form leaves their checks to it.
  bookingWindowDaysMin: 1,
  bookingWindowDaysMax: 365,
  bufferMax: 240,
  maxPerDayMin: 1,
  maxPerDayMax: 50,
  minNoticeMax: 43_200,
  slotIntervalMin: 5,
  slotIntervalMax: 480,
} as const;

export const durationPresets = [15, 30, 45, 60, 90] as const;

/** The weekdays in the order the hours editor shows them. */
export const weekdayKeys: readonly WeekdayKey[] = ["mon", "tue", "wed", "thu", "fri", "sat", "sun"];
export const workingWeek: readonly WeekdayKey[] = ["mon", "tue", "wed", "thu", "fri"];
export const defaultRange: Readonly<TimeRange> = { from: "09:00", to: "17:00" };

/** 1 to 60 lower-case letters, digits and hyphens, no hyphen at either end. */
export const slugPattern = /^[a-z0-9](?:[a-z0-9-]{0,58}[a-z0-9])?$/;
/** 3 to 30 lower-case letters, digits and hyphens, no hyphen at either end. */
export const handlePattern = /^[a-z0-9][a-z0-9-]{1,28}[a-z0-9]$/;
/** "00:00" to "23:59", or "24:00" for the end of the day. */
export const timeOfDayPattern = /^(?:[01]\d|2[0-3]):[0-5]\d$|^24:00$/;

/** The page's colours: the account palette. */
export { accountColorPalette as accentPalette } from "@/accounts";
export const defaultAccentColor = "#ea6b4e";
export const imageTypes = "image/png,image/jpeg,image/webp";
export const profileLimits = { displayName: 120, bio: 500 } as const;
/** Time inputs (weekly hours, another time) move in five-minute steps, in seconds. */
export const timeStepSeconds = 300;
