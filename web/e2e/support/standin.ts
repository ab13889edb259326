// The project's own stand-in of the service, started for the test run on a free loopback port.
export {
  demoAccount,
  launchStandin as startStandin,
  type LoggedRequest,
  type RunningStandin,
} from "../../../standin/src/launcher.ts";
