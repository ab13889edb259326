import type { BuildProfile, RealtimeSettings } from "./profiles";

export interface AppConfig {
  /** Origin of the service's API host, without a path or trailing "/". */
  readonly apiUrl: string;
  readonly appName: string;
  /** Origin of the product's public web site, without trailing "/". */
  readonly siteUrl: string;
  readonly reverb: Readonly<RealtimeSettings>;
}

const APP_NAME = "Tembrio";

function stripTrailingSlashes(url: string): string {
  return url.replace(/\/+$/, "");
}

export function buildAppConfig(profile: BuildProfile): AppConfig {
  return Object.freeze({
    apiUrl: stripTrailingSlashes(profile.apiUrl),
    appName: APP_NAME,
    siteUrl: stripTrailingSlashes(profile.siteUrl),
    reverb: Object.freeze({ ...profile.reverb }),
  });
}

export const appConfig: AppConfig = buildAppConfig(__APP_PROFILE__);

/** Channel through which the account-deletion code is sent; picks the wording of the deletion texts. */
export const deletionCodeChannel = "email" as const;
export type DeletionCodeChannel = typeof deletionCodeChannel;
