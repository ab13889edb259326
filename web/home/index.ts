// The home area's rules door: the greeting, next-event and break rules. The page at "/": "@/home/ui".
export {
  backToBackGapMinutes,
  breakMinutes,
  findBackToBackRun,
  findBreakSlot,
  greetingName,
  nextEventDayLabel,
  nextEventStartsIn,
  weekBarPercent,
} from "./rules";
