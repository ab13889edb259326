// A reminder read aloud end to end: the real host hidden in the tray, signed in to the stand-in, with
// reading aloud and pausing music on and the Spanish interface. A media player of the test's own and a
// private speech service are on its bus and in its environment: when the reminder rings, the player is
// paused first, then the speech service receives the reminder's text with a Spanish voice.
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, test } from "vitest";

import { startMediaPlayer, startNotificationServer } from "./lib/bus.mjs";
import { PrivateKeyring } from "./lib/keyring.mjs";
import { exists, hostBinary, mediaPlayerBinary, notificationServerBinary } from "./lib/paths.mjs";
import { waitFor } from "./lib/proc.mjs";
import { makeSandbox, type Sandbox } from "./lib/sandbox.mjs";
import { startSpeechService } from "./lib/speech.mjs";
import { startServiceProxy, type ServiceProxy } from "./lib/service_proxy.mjs";
import { createRemindedEvent, nightSeed, startStandin, type RunningStandin } from "./lib/standin.mjs";
import { openSession } from "./lib/webdriver.mjs";
import { windowsByLabel } from "./lib/windows.mjs";
import { invokeInPage, storePreferencesAndReload } from "./page_scripts.ts";

const title = "Dentista";

const speechAvailable = (() => {
  try {
    return exists("/usr/bin/speech-dispatcher");
  } catch {
    return false;
  }
})();

describe.skipIf(!exists(hostBinary) || !exists(mediaPlayerBinary) || !speechAvailable)(
  "a reminder read aloud by the host in the tray",
  () => {
    let sandbox: Sandbox;
    let keyring: PrivateKeyring;
    let standin: RunningStandin;
    let proxy: ServiceProxy;
    let server: Awaited<ReturnType<typeof startNotificationServer>>;
    let player: Awaited<ReturnType<typeof startMediaPlayer>>;
    let speech: Awaited<ReturnType<typeof startSpeechService>>;
    let host: Awaited<ReturnType<typeof openSession>>;

    beforeAll(async () => {
      sandbox = makeSandbox();
      const home = join(sandbox.root, "home");
      mkdirSync(home);
      keyring = await PrivateKeyring.start({
        home,
        dataHome: sandbox.env.XDG_DATA_HOME!,
        runtimeDir: sandbox.env.XDG_RUNTIME_DIR!,
      });
      standin = await startStandin({ seedOptions: nightSeed() });
      proxy = await startServiceProxy(standin.port);
      const busEnv = { ...sandbox.env, ...keyring.busEnv(), HOME: home };
      server = await startNotificationServer(notificationServerBinary, busEnv);
      player = await startMediaPlayer(mediaPlayerBinary, busEnv, "tunes", "play");
      speech = await startSpeechService(join(sandbox.root, "speech"), busEnv);
      host = await openSession({
        binary: hostBinary,
        args: ["--autostart"],
        env: { ...busEnv, ...speech.clientEnv },
        proxy: proxy.capability,
      });

      const token = await standin.signIn();
      const start = Date.now() + 70_000;
      await createRemindedEvent(standin, token, { title, start });

      expect(await host.session.executeAsync(invokeInPage, ["secure_token_save", { token }, false])).toEqual({
        resolved: null,
      });
      // The preferences are the main window's; the agenda's page keeps its own copy of the store.
      const main = await windowsByLabel(host.session, (w) => w.main !== undefined, "the main window");
      await host.session.command("POST", "/window", { handle: main.main!.handle });
      const preferences = { language: "es-MX", desktopAlerts: { speech: true, pauseMusic: true } };
      expect(await host.session.executeSync(storePreferencesAndReload, [preferences])).toBe(true);
    }, 120_000);

    afterAll(async () => {
      await host?.close();
      await speech?.stop();
      await player?.stop();
      await server?.stop();
      await proxy?.close();
      await standin?.close();
      await keyring?.stop();
      sandbox?.remove();
    });

    test("the player is paused first, then the speech service says the reminder in Spanish", async () => {
      await waitFor(() => server.notified.find((n) => n.summary === title), "the reminder", 70_000);
      const said = await waitFor(
        () => {
          const lines = speech.said().filter((line) => line.text.includes(title));
          return lines.length > 0 ? lines : undefined;
        },
        "the spoken reminder",
        20_000,
      );
      // The demo day's own meetings ring too at some times of day (each pausing the player): the pause that
      // counts is the last one before this reminder was said, within the time it takes to speak.
      const before = player.paused.filter((at) => at < said[0]!.atMicros);
      expect(before.length).toBeGreaterThan(0);
      expect(said[0]!.atMicros - before.at(-1)!).toBeLessThan(10_000_000);
      expect(said[0]).toMatchObject({ voice: "spanish" });
      expect(said[0]!.language.startsWith("es")).toBe(true);
    }, 120_000);
  },
);
