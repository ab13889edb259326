// The entry's first import: evaluated before every other module of the bundle, so the token read and
// the session request leave before the store, the translations and the pages are set up.
import { startEarlySession } from "@/core/session/earlySession";

export const earlyTokenRead = startEarlySession();
