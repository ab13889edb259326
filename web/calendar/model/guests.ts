// Guest addresses typed as free text.

export const guestEmailPattern = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

const separatorRun = /[\s,;]+/;

export interface ParsedGuests {
  emails: string[];
  invalid: string[];
}

export function parseGuestEmails(text: string): ParsedGuests {
  const seen = new Set<string>();
  const emails: string[] = [];
  const invalid: string[] = [];
  for (const raw of text.split(separatorRun)) {
    const token = raw.trim().toLowerCase();
    if (token === "" || seen.has(token)) continue;
    seen.add(token);
    (guestEmailPattern.test(token) ? emails : invalid).push(token);
  }
  return { emails, invalid };
}

/** What the user is typing: the text after the last separator run. */
export function lastGuestToken(text: string): string {
  const match = /[\s,;]+(?=[^\s,;]*$)/.exec(text);
  return match ? text.slice(match.index + match[0].length) : text;
}

/** The text with the token being typed replaced by `email` and ", ". */
export function completeGuestText(text: string, email: string): string {
  const token = lastGuestToken(text);
  return `${text.slice(0, text.length - token.length)}${email}, `;
}
