// The alert engine's clock, windows and names.

export const tickMs = 15_000;
/** A tick this long after the previous one means the computer slept in between. */
export const wakeGapMs = 90_000;
export const hourMs = 3_600_000;
/** The events loaded: from one hour before the current hour to 29 days after it. */
export const windowHoursBefore = 1;
export const windowHoursAfter = 696;
export const pollingMs = 300_000;
/** A reminder instant in (now - 2 min, now] is due. */
export const dueWindowMs = 120_000;
export const missedNoticesPerWake = 3;
/** The banner shows until five minutes after the event start. */
export const bannerLifetimeMs = 300_000;
export const wallpaperAccent = "#ea6b4e";
export const meetingActionType = "meeting";
export const joinActionId = "join";
export const trayHintKey = "tembrio.trayHintShown";
