import type { BuildProfile } from "./profiles";

declare global {
  // Baked in by the bundler from the build mode.
  const __APP_PROFILE__: BuildProfile;
}
