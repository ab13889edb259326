import { afterEach, describe, expect, it } from "vitest";
import { prepareSurfacePage } from "./pagePreparation";

afterEach(() => {
  document.body.innerHTML = "";
  document.body.className = "";
  document.body.removeAttribute("style");
  document.documentElement.removeAttribute("style");
});

function rightClick(target: Element): boolean {
  const event = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
  target.dispatchEvent(event);
  return event.defaultPrevented;
}

describe("page preparation", () => {
  it("keeps the browser's context menu to text fields", () => {
    // A fresh document, so listeners of other tests do not count.
    const doc = document.implementation.createHTMLDocument("t");
    doc.body.innerHTML =
      '<p id="text">hi</p><img id="img"><input id="input"><textarea id="area"></textarea>' +
      '<div contenteditable="true"><span id="editable">x</span></div><div contenteditable="false" id="locked"></div>';
    prepareSurfacePage({ kind: "agenda" }, doc);
    const blocked = ["text", "img", "input", "area", "editable", "locked"].map((id) =>
      rightClick(doc.getElementById(id) as Element),
    );
    expect(blocked).toEqual([true, true, false, false, false, true]);
  });

  it("makes only widget pages see-through", () => {
    const main = document.implementation.createHTMLDocument("m");
    main.body.className = "bg-background text-foreground";
    prepareSurfacePage({ kind: "main" }, main);
    expect(main.body.className).toBe("bg-background text-foreground");

    const widget = document.implementation.createHTMLDocument("w");
    widget.body.className = "bg-background text-foreground";
    prepareSurfacePage({ kind: "widget", id: 2 }, widget);
    expect(widget.body.className).toBe("text-foreground");
    expect(widget.body.style.background).toBe("transparent");
    expect(widget.documentElement.style.background).toBe("transparent");
  });
});
