/**
 * The host part of a text that may be written as a URL: a leading scheme ("wss://", any case) goes, then
 * everything from the first "/", "?" or "#". A bare host comes back unchanged.
 */
export function hostOfUrl(text: string): string {
  return text.replace(/^[a-z]+:\/\//i, "").replace(/[/?#].*$/s, "");
}
