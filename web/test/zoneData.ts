// Stands in for a web view whose date library has older zone data than the tz database: a formatter for
// one of the named zones throws, as it does there. Returns the undoing.
export function lackTimeZones(names: readonly string[]): () => void {
  const Real = Intl.DateTimeFormat;
  const lacking = new Set(names);
  class Older extends Real {
    constructor(locales?: Intl.LocalesArgument, options?: Intl.DateTimeFormatOptions) {
      if (options?.timeZone !== undefined && lacking.has(options.timeZone))
        throw new RangeError(`Invalid time zone specified: ${options.timeZone}`);
      super(locales, options);
    }
  }
  Intl.DateTimeFormat = Older as typeof Intl.DateTimeFormat;
  return () => {
    Intl.DateTimeFormat = Real;
  };
}
