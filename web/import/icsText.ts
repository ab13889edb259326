// The text layer of calendar files: line ends, unfolding, content lines and TEXT escapes.

/** One content line: `name` and parameter names upper-cased, `value` everything after the first unquoted colon. */
export interface IcsContentLine {
  name: string;
  params: ReadonlyMap<string, string>;
  value: string;
}

const quote = 0x22;
const colon = 0x3a;
const semicolon = 0x3b;

const carriageReturn = 0x0d;
const space = 0x20;
const tab = 0x09;

function hasLoneCarriageReturn(text: string): boolean {
  for (let at = text.indexOf("\r"); at >= 0; at = text.indexOf("\r", at + 2)) {
    if (text.charCodeAt(at + 1) !== 0x0a) return true;
  }
  return false;
}

/**
 * Reads the text's lines after its line ends are made LF and it is unfolded (each LF followed by a space or
 * a tab is removed with that character), one at a time. Lines are sliced from the text itself: a file of
 * megabytes is never copied whole, and only folded lines are joined.
 */
export class UnfoldedLines {
  private readonly source: string;
  private start = 0;

  constructor(text: string) {
    // A lone CR is rare enough that such a text may take the copying road.
    this.source = hasLoneCarriageReturn(text) ? text.replace(/\r\n?/g, "\n") : text;
  }

  /** The text the lines are read from; `position` and `seek` count in it. */
  get text(): string {
    return this.source;
  }

  /** Where the next line begins. */
  get position(): number {
    return this.start;
  }

  /** Reads on from `offset`, which should begin a line. */
  seek(offset: number): void {
    this.start = offset;
  }

  /** The next line, or null after the last one. */
  next(): string | null {
    const source = this.source;
    if (this.start > source.length) return null;
    let line: string | null = null;
    for (;;) {
      const start = this.start;
      let end = source.indexOf("\n", start);
      if (end < 0) end = source.length;
      const cut = end > start && source.charCodeAt(end - 1) === carriageReturn ? end - 1 : end;
      const piece = source.slice(start, cut);
      line = line === null ? piece : line + piece;
      const next = source.charCodeAt(end + 1);
      if (end < source.length && (next === space || next === tab)) {
        this.start = end + 2;
      } else {
        this.start = end + 1;
        return line;
      }
    }
  }
}

/** Where a line's name ends and its value begins; null when no colon stands outside double quotes. */
export function contentLineShape(line: string): { nameEnd: number; colon: number } | null {
  let quoted = false;
  let nameEnd = -1;
  for (let i = 0; i < line.length; i += 1) {
    const code = line.charCodeAt(i);
    if (code === quote) quoted = !quoted;
    else if (quoted) continue;
    else if (code === colon) return { nameEnd: nameEnd < 0 ? i : nameEnd, colon: i };
    else if (code === semicolon && nameEnd < 0) nameEnd = i;
  }
  return null;
}

/** Whether `text` from `start` spells the upper-case ASCII `name` in any letter case. */
function spellsUpper(text: string, start: number, name: string): boolean {
  for (let i = 0; i < name.length; i += 1) {
    const code = text.charCodeAt(start + i);
    const upper = name.charCodeAt(i);
    if (code !== upper && !(upper >= 0x41 && upper <= 0x5a && code === upper + 0x20)) return false;
  }
  return true;
}

/**
 * Upper-case ASCII names that a piece of a line is looked up in without regard to letter case, in place:
 * upper-casing each line's name only to compare it would copy it.
 */
export class UpperNames {
  private readonly names: ReadonlySet<string>;
  private readonly byLength = new Map<number, string[]>();

  constructor(names: readonly string[]) {
    this.names = new Set(names);
    for (const name of names) {
      const sameLength = this.byLength.get(name.length);
      if (sameLength) sameLength.push(name);
      else this.byLength.set(name.length, [name]);
    }
  }

  /** `text.slice(start, end).toUpperCase()` when that is one of the names, else null. */
  find(text: string, start: number, end: number): string | null {
    for (const name of this.byLength.get(end - start) ?? []) {
      if (spellsUpper(text, start, name)) return name;
    }
    for (let i = start; i < end; i += 1) {
      // Upper-casing turns some other characters into ASCII letters, and some into two: such a piece is
      // upper-cased whole.
      if (text.charCodeAt(i) >= 0x80) {
        const upper = text.slice(start, end).toUpperCase();
        return this.names.has(upper) ? upper : null;
      }
    }
    return null;
  }
}

/** The parameters between the name and the colon; a repeated name keeps its last value. */
export function contentLineParams(line: string, nameEnd: number, colonAt: number): Map<string, string> {
  const params = new Map<string, string>();
  let start = nameEnd + 1;
  let quoted = false;
  for (let i = start; i <= colonAt; i += 1) {
    const code = line.charCodeAt(i);
    if (code === quote) quoted = !quoted;
    else if (i === colonAt || (!quoted && code === semicolon)) {
      addParam(params, line.slice(start, i));
      start = i + 1;
    }
  }
  return params;
}

function addParam(params: Map<string, string>, piece: string): void {
  const equals = piece.indexOf("=");
  const name = (equals < 0 ? piece : piece.slice(0, equals)).toUpperCase();
  if (!name) return;
  let value = equals < 0 ? "" : piece.slice(equals + 1);
  if (value.startsWith('"')) value = value.slice(1);
  if (value.endsWith('"')) value = value.slice(0, -1);
  params.set(name, value);
}

/** One trimmed line read as a content line, or null when it has no colon outside double quotes. */
export function readContentLine(line: string): IcsContentLine | null {
  const shape = contentLineShape(line);
  if (!shape) return null;
  return {
    name: line.slice(0, shape.nameEnd).toUpperCase(),
    params: contentLineParams(line, shape.nameEnd, shape.colon),
    value: line.slice(shape.colon + 1),
  };
}

/** What a TEXT escape's second character stands for, or null for a backslash that stays. */
function escaped(code: number): string | null {
  switch (code) {
    case 0x6e /* n */:
    case 0x4e /* N */:
      return "\n";
    case 0x5c /* \ */:
      return "\\";
    case 0x2c /* , */:
      return ",";
    case 0x3b /* ; */:
      return ";";
    default:
      return null;
  }
}

/** TEXT escapes undone in one left-to-right pass (other backslashes stay), then trimmed. */
export function unescapeIcsText(text: string): string {
  let at = text.indexOf("\\");
  if (at < 0) return text.trim();
  // The text between escapes is copied in slices: a callback per escape costs more than the copying.
  let out = "";
  let copied = 0;
  while (at >= 0) {
    const char = escaped(text.charCodeAt(at + 1));
    if (char === null) {
      at = text.indexOf("\\", at + 1);
    } else {
      out += text.slice(copied, at) + char;
      copied = at + 2;
      at = text.indexOf("\\", copied);
    }
  }
  return (out + text.slice(copied)).trim();
}
