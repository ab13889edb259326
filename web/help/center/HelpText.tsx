import { Kbd, type KbdKey } from "@heroui/react";
import { Fragment, type ReactNode } from "react";
import { termMatches } from "./search";

// A help text as the page draws it: plain text (never markup), "[[K]]" as a key cap, the search terms
// marked.

const namedKeys: Readonly<Record<string, KbdKey>> = {
  Alt: "alt",
  Ctrl: "ctrl",
  Enter: "enter",
  Esc: "escape",
  Shift: "shift",
  Tab: "tab",
  "⇧": "shift",
  "⌘": "command",
};

export type HelpTextPiece = { kind: "text"; text: string } | { kind: "key"; key: string };

export function helpTextPieces(text: string): HelpTextPiece[] {
  const pieces: HelpTextPiece[] = [];
  let at = 0;
  for (const match of text.matchAll(/\[\[(.+?)\]\]/g)) {
    if (match.index > at) pieces.push({ kind: "text", text: text.slice(at, match.index) });
    pieces.push({ kind: "key", key: match[1]! });
    at = match.index + match[0].length;
  }
  if (at < text.length) pieces.push({ kind: "text", text: text.slice(at) });
  return pieces;
}

function Highlighted({ text, terms }: { text: string; terms: readonly string[] }) {
  const ranges = terms.length === 0 ? [] : termMatches(text, terms);
  const out: ReactNode[] = [];
  let at = 0;
  for (const { start, end } of ranges) {
    if (start > at) out.push(text.slice(at, start));
    out.push(
      <mark key={start} className="rounded-sm bg-warning-soft px-0.5 text-foreground">
        {text.slice(start, end)}
      </mark>,
    );
    at = end;
  }
  if (at < text.length) out.push(text.slice(at));
  return <>{out}</>;
}

export function HelpKey({ name }: { name: string }) {
  const named = namedKeys[name];
  return (
    <Kbd className="mx-0.5 align-baseline font-sans">
      {named ? <Kbd.Abbr keyValue={named} /> : <Kbd.Content>{name}</Kbd.Content>}
    </Kbd>
  );
}

export function HelpText({ text, terms = [] }: { text: string; terms?: readonly string[] }) {
  return (
    <>
      {helpTextPieces(text).map((piece, i) => (
        <Fragment key={i}>
          {piece.kind === "key" ? (
            <HelpKey name={piece.key} />
          ) : (
            <Highlighted text={piece.text} terms={terms} />
          )}
        </Fragment>
      ))}
    </>
  );
}
