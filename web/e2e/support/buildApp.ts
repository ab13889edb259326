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
  await build({
    root,
    configFile: join(root, "vite.config.ts"),
    mode: "production",
    logLevel: "warn",
    define: { __APP_PROFILE__: JSON.stringify(profile) },
    build: { outDir, emptyOutDir: true },
  });
  return outDir;
}
