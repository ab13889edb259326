// Where words and numbers may begin and end in folded text, one decision for every phrase pattern: a word
// never begins or ends inside another word or a number ("chat 5" holds no "at"), and a number never begins
// or ends inside a longer number or right after a letter ("12345" and "a12" hold no hour). A number also never
// begins right after a digit and a colon or full stop, so the minutes of "25:00" are not an hour of their own.

export const wordStart = String.raw`(?<![\p{L}\p{N}])`;
export const wordEnd = String.raw`(?![\p{L}\p{N}])`;
export const numberStart = String.raw`(?<![\p{L}\p{N}]|\p{N}[.:])`;
/** Letters may follow a number ("5pm", "5th"); digits may not. */
export const numberEnd = String.raw`(?!\p{N})`;

/** Alternatives of a word list, longer words first so that "mayo" is tried before "may". */
export function wordAlternatives(words: Iterable<string>): string {
  return [...words].sort((a, b) => b.length - a.length).join("|");
}
