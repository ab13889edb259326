import { mkdtemp } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { build } from "vite";
import { buildProfiles, type BuildProfile } from "@/core/config/profiles";

const webRoot = resolve(import.meta.dirname, "../..");

/**
 * The `local` build, pointed at the service the test started on its own port; `root` builds another
 * checkout of the web project (a bench's earlier commit) with its own configuration.
 */
export async function buildLocalApp(serviceUrl: string, root = webRoot): Promise<string> {
  const outDir = await mkdtemp(join(tmpdir(), "tembrio-e2e-app-"));
  const { port } = new URL(serviceUrl);
  const profile: BuildProfile = {
    ...buildProfiles.local,
    apiUrl: serviceUrl,
    siteUrl: serviceUrl,
    reverb: { ...buildProfiles.local.reverb, port: Number(port) },
  };
  // The test runner sets NODE_ENV to "test", which would make this a development build (React's included):
  // the pages under test are the ones users get.
  const runnerMode = process.env.NODE_ENV;
  process.env.NODE_ENV = "production";
  try {
    await buildFor(root, outDir, profile);
  } finally {
    if (runnerMode === undefined) delete process.env.NODE_ENV;
    else process.env.NODE_ENV = runnerMode;
  }
  return outDir;
}

function buildFor(root: string, outDir: string, profile: BuildProfile) {
  return build({
    root,
    configFile: join(root, "vite.config.ts"),
    mode: "production",
    logLevel: "warn",
    define: { __APP_PROFILE__: JSON.stringify(profile) },
    build: { outDir, emptyOutDir: true },
  });
}
