// The colours of calendar accounts: what the service keeps, what the colour panel offers, what a calendar
// inherits.

/** The colours offered for an account, in the order the colour panel shows them. */
export const accountColorPalette = [
  "#ea6b4e",
  "#f4b647",
  "#4f8fe8",
  "#2fb380",
  "#9b6bdf",
  "#e0569b",
  "#3fb5c4",
  "#8a8f98",
] as const;

/** The neutral grey of the palette, for a colour that cannot be drawn. */
export const neutralAccountColor = accountColorPalette[7];

const hexColorPattern = /^#[0-9a-f]{6}$/i;

export function isHexColor(text: string): boolean {
  return hexColorPattern.test(text);
}

/** The form the service stores: a number sign and six lower-case hexadecimal digits. */
export function normalizeHexColor(text: string): string | null {
  return isHexColor(text) ? text.toLowerCase() : null;
}

/** An account's colour as the views draw it; a malformed one draws grey rather than not at all. */
export function accountColor(account: { color: string }): string {
  return normalizeHexColor(account.color) ?? neutralAccountColor;
}

/** A calendar without a colour of its own shows its account's. */
export function calendarColor(calendar: { color: string | null }, account: { color: string }): string {
  return (calendar.color !== null && normalizeHexColor(calendar.color)) || accountColor(account);
}
