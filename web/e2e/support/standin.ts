// The project's own stand-in of the service, started for the test run on a free loopback port.
// eslint-disable-next-line no-restricted-imports -- the stand-in is a project of its own beside web/
export {
  demoAccount,
  launchStandin as startStandin,
  type LoggedRequest,
  type RunningStandin,
} from "../../../standin/src/launcher.ts";
