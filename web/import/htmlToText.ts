// The text of an HTML message body, worked out on the string alone: no document is ever built from it, so
// nothing in it (an image's error handler, a script) can run. Each step is one linear pass.

// The opening tag of an element dropped with its content; "<header>" is not "<head>".
const droppedElementStart = /<(style|script|head)(?![\w-])/gi;
const droppedElementEnds: Readonly<Record<string, RegExp>> = {
  style: /<\/style\s*>/gi,
  script: /<\/script\s*>/gi,
  head: /<\/head\s*>/gi,
};
const lineBreakTag = /<br(?![\w-])[^<>]*>|<\/(?:p|div|li|tr|h[1-6]|title)\s*>/gi;
// A tag begins with a letter, "/", "!" or "?"; "a < b" is text.
const otherTag = /<[a-z/!?][^<>]*>/gi;
const characterReference = /&(#[0-9]+|#x[0-9a-f]+|[a-z][a-z0-9]*);/gi;
const namedReferences: Readonly<Record<string, string>> = {
  amp: "&",
  apos: "'",
  gt: ">",
  lt: "<",
  quot: '"',
  nbsp: " ",
};

/** Removes style, script and head elements with their content; one left open runs to the end of the text. */
function dropElements(html: string): string {
  let text = "";
  let from = 0;
  droppedElementStart.lastIndex = 0;
  for (let open = droppedElementStart.exec(html); open; open = droppedElementStart.exec(html)) {
    text += html.slice(from, open.index);
    const end = droppedElementEnds[(open[1] ?? "").toLowerCase()];
    if (!end) return text + html.slice(open.index);
    end.lastIndex = open.index;
    const close = end.exec(html);
    if (!close) return text;
    from = close.index + close[0].length;
    droppedElementStart.lastIndex = from;
  }
  return text + html.slice(from);
}

function decodeReference(whole: string, body: string): string {
  if (body.startsWith("#")) {
    const codePoint =
      body[1] === "x" || body[1] === "X" ? parseInt(body.slice(2), 16) : Number(body.slice(1));
    // The one failure of a message: a code point past U+10FFFF throws, and the caller finds nothing.
    return String.fromCodePoint(codePoint);
  }
  return namedReferences[body.toLowerCase()] ?? whole;
}

/** Plain text of HTML: block ends as line feeds, tags gone, character references decoded, spaces collapsed. */
export function htmlToText(html: string): string {
  return dropElements(html)
    .replace(lineBreakTag, "\n")
    .replace(otherTag, "")
    .replace(characterReference, decodeReference)
    .replace(/[ \t]+/g, " ")
    .replace(/\n(?:[^\S\n]*\n)+/g, "\n")
    .trim();
}
