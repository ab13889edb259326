// @ts-check
// The project's stand-in of the service, started through the stand-in's own launcher: on a free loopback
// port (the host reaches it through the service proxy), or on the fixed port the host's built-in local
// profile talks to.
import { demoAccount, launchStandin } from "../../../standin/src/launcher.ts";

export { demoAccount };

/** @typedef {import("../../../standin/src/launcher.ts").RunningStandin} RunningStandin */

/**
 * @param {import("../../../standin/src/launcher.ts").LaunchOptions} [options]
 * @returns {Promise<RunningStandin>} the stand-in on a free port
 */
export function startStandin(options = {}) {
  return launchStandin(options);
}

/** @param {number} port @returns {Promise<RunningStandin>} */
export async function startStandinOn(port) {
  try {
    return await launchStandin({ port });
  } catch (error) {
    throw new Error(
      `${error instanceof Error ? error.message : String(error)}; the host's built-in local profile ` +
        "talks to the stand-in there, so stop whatever listens on it (a `make run`?) and run again",
    );
  }
}
