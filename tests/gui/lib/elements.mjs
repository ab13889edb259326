// @ts-check
// Element commands of W3C WebDriver on top of a Session: find by CSS, type, click.
import { sleep, waitFor } from "./proc.mjs";

/** @typedef {import("./webdriver.mjs").Session} Session */

// The W3C key under which a web element's reference travels.
const elementKey = "element-6066-11e4-a52e-4f735466cecf";

/** @param {Session} session @param {string} css @returns {Promise<string>} the element's reference */
export async function findElement(session, css) {
  const found = /** @type {Record<string, string>} */ (
    await session.command("POST", "/element", { using: "css selector", value: css })
  );
  return found[elementKey];
}

/** Types text into the element as a user would, key by key. @param {Session} session @param {string} element @param {string} text */
export async function typeInto(session, element, text) {
  await session.command("POST", `/element/${element}/value`, { text });
}

/** @param {Session} session @param {string} element */
export async function click(session, element) {
  await session.command("POST", `/element/${element}/click`, {});
}

/**
 * Clicks the first button whose text is `label` (inside `within`, an XPath) once the page shows it, as a
 * user would. @param {Session} session @param {string} label @param {string} [within]
 */
export async function clickButton(session, label, within = "") {
  const found = /** @type {Record<string, string>} */ (
    await waitFor(
      async () => {
        try {
          return await session.command("POST", "/element", {
            using: "xpath",
            value: `${within}//button[normalize-space(.)=${JSON.stringify(label)}]`,
          });
        } catch {
          return undefined;
        }
      },
      `the button "${label}"`,
      30_000,
    )
  );
  await untilStill(session, found);
  await click(session, found[elementKey]);
}

/**
 * Waits until an element stops moving: a click lands where WebDriver measured the element, so one that
 * still slides in (a toast entering) would take the click on whatever moves under that point.
 * @param {Session} session @param {Record<string, string>} element
 */
async function untilStill(session, element) {
  const rect = async () =>
    JSON.stringify(
      await session.executeSync(
        "const r = arguments[0].getBoundingClientRect(); return [r.x, r.y, r.width, r.height];",
        [element],
      ),
    );
  let last = await rect();
  await waitFor(
    async () => {
      await sleep(100);
      const now = await rect();
      if (now === last) return true;
      last = now;
      return undefined;
    },
    "the element to stop moving",
    10_000,
  );
}
