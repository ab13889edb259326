// Meeting addresses of the providers we recognise. Each host rule is anchored right after "https://" and
// must be followed by "/", so look-alike hosts, extra labels and ports never pass.

const label = "[a-z0-9_-]+";
const hostRules = [
  "meet\\.google\\.com", // Google Meet
  `(?:${label}\\.)?zoom\\.us`, // Zoom: the domain or one label in front
  "teams\\.microsoft\\.com", // Teams, work or school
  "teams\\.live\\.com", // Teams, personal
  `${label}\\.webex\\.com`, // Webex: one label in front
  "whereby\\.com", // Whereby
  "meet\\.jit\\.si", // Jitsi Meet
];

const meetingLinkPattern = new RegExp(`https://(?:${hostRules.join("|")})/[^\\s<>"'()\\[\\]]+`, "i");

/** The first meeting address in the texts, looked at in the order given; absent and empty texts are skipped. */
export function findMeetingLink(...texts: ReadonlyArray<string | null | undefined>): string | null {
  for (const text of texts) {
    if (!text) continue;
    const match = meetingLinkPattern.exec(text);
    if (match) return match[0];
  }
  return null;
}
