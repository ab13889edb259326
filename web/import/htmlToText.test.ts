import { describe, expect, it, vi } from "vitest";
import { htmlToText } from "./index";

describe("htmlToText", () => {
  it.each([
    ["<p>Hola&nbsp;&AMP;&lt;b&gt; &quot;x&quot; &apos;y&apos;</p>", "Hola &<b> \"x\" 'y'"],
    ["&#233;&#xE9;&#X1F600;&#0065;", "éé\u{1F600}A"],
    ["&copy; &bogus; &#; &#xZZ; & amp;", "&copy; &bogus; &#; &#xZZ; & amp;"],
    ["<HEAD><title>T</title></HEAD><STYLE>p{}</STYLE>a<script type=x>alert(1)</Script >b", "ab"],
    ["<header>Top</header><scripts>kept</scripts>", "Topkept"],
    ["before<style>no end <p>x</p>", "before"],
    ["a<br>b<BR/>c</div>d</LI>e</h3 >f</tr>g</p>h</title>i<div>j", "a\nb\nc\nd\ne\nf\ng\nh\nij"],
    ["a < b and c > d", "a < b and c > d"],
    ["  a \t b </p> \n\t\n c  ", "a b \n c"],
    ["&lt;script&gt;kept as text&lt;/script&gt;", "<script>kept as text</script>"],
  ])("%j", (html, text) => {
    expect(htmlToText(html)).toBe(text);
  });

  it("never builds a document, so nothing in the markup runs", async () => {
    const created = vi.spyOn(document, "createElement");
    const parsed = vi.spyOn(DOMParser.prototype, "parseFromString");
    const ran = vi.fn();
    Object.assign(globalThis, { importRan: ran });
    expect(htmlToText('<img src="x:" onerror="importRan()"><svg onload="importRan()"></svg>Hi')).toBe("Hi");
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(ran).not.toHaveBeenCalled();
    expect(created).not.toHaveBeenCalled();
    expect(parsed).not.toHaveBeenCalled();
  });

  it("throws for a code point past U+10FFFF, the one failure", () => {
    expect(htmlToText("&#x10FFFF;")).toBe("\u{10FFFF}");
    expect(() => htmlToText("&#1114112;")).toThrow(RangeError);
  });
});
