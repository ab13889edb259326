// Internet message entities, read leniently: headers, multipart bodies, transfer encodings, charsets and
// encoded words. Input has LF line ends. Nothing here throws: what does not decode is kept or dropped.

export interface MimeEntity {
  /** Lower-cased names; a repeated header keeps its last value. */
  headers: ReadonlyMap<string, string>;
  body: string;
}

/** How many multipart levels are opened; the parts of deeper ones are not read. */
export const multipartDepthLimit = 20;

const headerEnd = /(?:^|\n)[ \t]*\n/;
const foldedLine = /\n[ \t]+/g;
const leadingBlankLines = /^(?:[ \t]*\n)+/;

export function parseMimeEntity(text: string): MimeEntity {
  const end = headerEnd.exec(text);
  const headerBlock = end ? text.slice(0, end.index) : text;
  const body = end ? text.slice(end.index + end[0].length).replace(leadingBlankLines, "") : "";
  const headers = new Map<string, string>();
  if (headerBlock === "") return { headers, body };
  for (const line of headerBlock.replace(foldedLine, " ").split("\n")) {
    const colon = line.indexOf(":");
    if (colon < 1) continue;
    headers.set(line.slice(0, colon).trim().toLowerCase(), line.slice(colon + 1).trim());
  }
  return { headers, body };
}

function contentType(entity: MimeEntity): string {
  return entity.headers.get("content-type") ?? "text/plain";
}

/** The media type alone, lower-cased: "text/plain" of "Text/Plain; charset=utf-8". */
export function mediaType(entity: MimeEntity): string {
  return (contentType(entity).split(";")[0] ?? "").trim().toLowerCase();
}

function parameter(headerValue: string, name: string): string | null {
  const match = new RegExp(`(?:^|;)\\s*${name}\\s*=\\s*"?([^";]*)`, "i").exec(headerValue);
  const value = match?.[1]?.trim();
  return value ? value : null;
}

/** The leaves of an entity in order: the entity itself, or the parts of its multipart body, opened in turn. */
export function flattenMultipart(entity: MimeEntity, depth = 0, leaves: MimeEntity[] = []): MimeEntity[] {
  const boundary = mediaType(entity).startsWith("multipart/")
    ? parameter(contentType(entity), "boundary")
    : null;
  if (boundary === null) {
    leaves.push(entity);
    return leaves;
  }
  if (depth >= multipartDepthLimit) return leaves;
  const pieces = entity.body.split(`--${boundary}`);
  // The preamble before the first delimiter, and the closing delimiter with what follows it, are no parts.
  for (let i = 1; i < pieces.length; i += 1) {
    const piece = pieces[i] ?? "";
    if (!piece.startsWith("--"))
      flattenMultipart(parseMimeEntity(piece.replace(/^[ \t]*\n/, "")), depth + 1, leaves);
  }
  return leaves;
}

const base64Text = /^[A-Za-z0-9+/]*$/;

/** Base64 without white space as bytes; null when it does not decode. */
export function base64Bytes(text: string): Uint8Array | null {
  // Checked before decoding: a decoder's failure is an exception, which costs far more than the check when a
  // message holds thousands of broken words.
  const unpadded = text.endsWith("==") ? text.slice(0, -2) : text.endsWith("=") ? text.slice(0, -1) : text;
  const padded = unpadded.length !== text.length;
  if (!base64Text.test(unpadded) || unpadded.length % 4 === 1 || (padded && text.length % 4 !== 0))
    return null;
  const binary = atob(unpadded);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i += 1) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

const hexDigit = /^[0-9a-f]{2}$/i;

/**
 * Quoted-printable as bytes: "=" at a line end is a soft break, "=XX" a byte, every other character its
 * UTF-8 bytes; in encoded words "_" is a space.
 */
export function quotedPrintableBytes(text: string, underscoreIsSpace = false): Uint8Array {
  const bytes = new Uint8Array(text.length * 3);
  const encoder = new TextEncoder();
  let length = 0;
  let plainFrom = 0;
  const flushPlain = (to: number) => {
    if (to > plainFrom)
      length += encoder.encodeInto(text.slice(plainFrom, to), bytes.subarray(length)).written;
  };
  for (let i = 0; i < text.length; i += 1) {
    const char = text[i];
    if (char === "_" && underscoreIsSpace) {
      flushPlain(i);
      bytes[length++] = 0x20;
      plainFrom = i + 1;
    } else if (char === "=") {
      let after = i + 1;
      while (text[after] === " " || text[after] === "\t") after += 1;
      if (after === text.length || text[after] === "\n") {
        flushPlain(i);
        plainFrom = after + 1;
        i = after;
      } else if (hexDigit.test(text.slice(i + 1, i + 3))) {
        flushPlain(i);
        bytes[length++] = parseInt(text.slice(i + 1, i + 3), 16);
        plainFrom = i + 3;
        i += 2;
      }
    }
  }
  flushPlain(text.length);
  return bytes.slice(0, length);
}

// Bytes 0x80 to 0x9F of windows-1252, which every "latin1" label names. Some script engines decode them as
// control characters instead; the table puts the letters and signs back.
const windows1252High =
  "\u20ac\u0081\u201a\u0192\u201e\u2026\u2020\u2021\u02c6\u2030\u0160\u2039\u0152\u008d\u017d\u008f" +
  "\u0090\u2018\u2019\u201c\u201d\u2022\u2013\u2014\u02dc\u2122\u0161\u203a\u0153\u009d\u017e\u0178";

const decoders = new Map<string, TextDecoder>();

function decoderFor(label: string): TextDecoder {
  let decoder = decoders.get(label);
  if (!decoder) {
    try {
      decoder = new TextDecoder(label);
    } catch {
      decoder = decoders.get("utf-8") ?? new TextDecoder("utf-8");
    }
    // Labels come from messages; the cache stays small however many a message names.
    if (decoders.size < 64) decoders.set(label, decoder);
  }
  return decoder;
}

/** Bytes as text in a charset named by any of the web's encoding labels; an unknown label reads as UTF-8. */
export function decodeCharset(bytes: Uint8Array, label: string | null): string {
  const decoder = decoderFor(label ?? "utf-8");
  const text = decoder.decode(bytes);
  if (decoder.encoding !== "windows-1252") return text;
  return text.replace(/[\x80-\x9f]/g, (char) => windows1252High.charAt(char.charCodeAt(0) - 0x80));
}

/** A leaf's body as text, its transfer encoding and charset undone. */
export function decodeMimeBody(entity: MimeEntity): string {
  const encoding = (entity.headers.get("content-transfer-encoding") ?? "").trim().toLowerCase();
  const charset = parameter(contentType(entity), "charset");
  if (encoding === "base64") {
    const bytes = base64Bytes(entity.body.replace(/\s+/g, ""));
    return bytes ? decodeCharset(bytes, charset) : "";
  }
  if (encoding === "quoted-printable") return decodeCharset(quotedPrintableBytes(entity.body), charset);
  return entity.body;
}

const encodedWord = /=\?([^?\s]+)\?([bq])\?([^?\s]*)\?=/gi;

function decodeWord(charset: string, kind: string, encoded: string): string | null {
  const bytes = kind === "b" || kind === "B" ? base64Bytes(encoded) : quotedPrintableBytes(encoded, true);
  // "utf-8*es": a language may follow the charset.
  return bytes && decodeCharset(bytes, charset.split("*")[0] ?? charset);
}

/** A header value with its encoded words decoded; white space between two adjacent encoded words goes. */
export function decodeEncodedWords(value: string): string {
  let text = "";
  let from = 0;
  let afterWord = false;
  encodedWord.lastIndex = 0;
  for (let word = encodedWord.exec(value); word; word = encodedWord.exec(value)) {
    const between = value.slice(from, word.index);
    const decoded = decodeWord(word[1] ?? "", word[2] ?? "", word[3] ?? "");
    if (!(afterWord && decoded !== null && /^\s+$/.test(between))) text += between;
    text += decoded ?? word[0];
    afterWord = decoded !== null;
    from = word.index + word[0].length;
  }
  return text + value.slice(from);
}
