// @ts-check
// The project's stand-in of the service on the fixed loopback port the host's built-in local profile
// talks to, started through the stand-in's own launcher.
import { demoAccount, launchStandin } from "../../../standin/src/launcher.ts";

export { demoAccount };

/** @typedef {import("../../../standin/src/launcher.ts").RunningStandin} RunningStandin */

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
