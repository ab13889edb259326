import { beforeAll } from "vitest";
import { setUpBrowserSuite } from "./browserSuite";
import { serviceApi, standinControl } from "./signedInApp";

/**
 * A browser suite on the stand-in's demo account, seeded afresh after every test so that what one test
 * changed never reaches the next. `token` is the demo user's current API token.
 */
export function setUpDemoSuite() {
  let token = "";
  const suite = setUpBrowserSuite({
    afterEachTest: async (service) => {
      await standinControl(suite, "seed");
      token = await service.signIn();
    },
  });
  beforeAll(async () => {
    token = await suite.service.signIn();
  });
  return { suite, token: () => token, api: serviceApi(suite, () => token) };
}
