import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge, type FakeBridge } from "@/test/fakeBridge";
import { createI18n } from "@/core/i18n/createI18n";
import { appMenuModel, buildAppMenu, menuItemChosenEvent, type MenuNode } from "./appMenu";
import { appCommandEvent } from "./commandBus";

let bridge: FakeBridge | undefined;
afterEach(() => {
  bridge?.uninstall();
  bridge = undefined;
});

const labels = (nodes: MenuNode[]): unknown[] =>
  nodes.map((n) =>
    n.kind === "submenu"
      ? [n.text, labels(n.items)]
      : n.kind === "item"
        ? `${n.text}|${n.accelerator ?? ""}`
        : n.role,
  );

describe("application menu", () => {
  it("is described in the start language, with the app menu on macOS only", () => {
    const spanish = createI18n({ language: "es-MX" });
    expect(labels(appMenuModel(spanish.t, false, "Tembrio"))).toEqual([
      ["Editar", ["undo", "redo", "separator", "cut", "copy", "paste", "selectAll"]],
      [
        "Opciones",
        [
          "Copiar disponibilidad|CmdOrCtrl+Shift+A",
          "Recargar ventana|CmdOrCtrl+R",
          "separator",
          "Salir|CmdOrCtrl+Q",
        ],
      ],
      ["Ayuda", ["Centro de ayuda|F1", "Atajos de teclado|", "Paleta de comandos|CmdOrCtrl+K"]],
    ]);
    const english = createI18n({ language: "en-US" });
    const mac = appMenuModel(english.t, true, "Tembrio");
    expect(labels(mac)[0]).toEqual(["Tembrio", ["hide", "hideOthers", "showAll", "separator", "quit"]]);
    expect(mac).toHaveLength(4);
    // One quit on macOS: the app menu's.
    expect(JSON.stringify(mac).match(/quit/g)).toHaveLength(1);
  });

  it("is built through the host's menu commands and sends chosen items to the command bus", async () => {
    bridge = installFakeBridge();
    let handle = 0;
    bridge.reply("plugin:menu|new", () => ++handle);
    expect(await buildAppMenu("Tembrio")).toEqual({ ok: true });
    const commands = bridge.calls.map((c) => c.command.replace("plugin:menu|", ""));
    expect(commands[0]).toBe("new");
    expect(commands.slice(-2)).toEqual(["append", "set_as_app_menu"]);
    expect(bridge.calls.at(-1)?.args).toEqual({ menu: 1 });
    expect(bridge.calls.at(-2)?.args).toMatchObject({
      menu: 1,
      items: [expect.any(Number), expect.any(Number), expect.any(Number)],
    });
    expect(bridge.calls).toContainEqual({
      command: "plugin:menu|new",
      args: { kind: "item", id: "help-center", text: expect.any(String), accelerator: "F1" },
    });

    const sent: unknown[] = [];
    const onCommand = (e: Event) => sent.push((e as CustomEvent).detail);
    window.addEventListener(appCommandEvent, onCommand);
    bridge.deliver(menuItemChosenEvent, { id: "help-center" });
    bridge.deliver(menuItemChosenEvent, { id: "command-palette" });
    bridge.deliver(menuItemChosenEvent, { id: "keyboard-shortcuts" });
    bridge.deliver(menuItemChosenEvent, { id: "copy-availability" });
    bridge.deliver(menuItemChosenEvent, { id: "unknown" });
    window.removeEventListener(appCommandEvent, onCommand);
    expect(sent).toEqual(["help.open", "palette.open", "shortcuts.open", "availability.copy"]);
    expect(bridge.calls.filter((c) => !c.command.startsWith("plugin:menu|"))).toEqual([]);

    // Quit asks the host to end the program, as the tray's quit item does.
    bridge.deliver(menuItemChosenEvent, { id: "quit" });
    await vi.waitFor(() =>
      expect(bridge?.calls.at(-1)).toEqual({ command: "plugin:process|exit", args: { code: 0 } }),
    );
  });

  it("a host without menus leaves the window as it is, without an error", async () => {
    bridge = installFakeBridge();
    bridge.reply("plugin:menu|new", { reject: "Command plugin:menu|new not found" });
    const errors = vi.spyOn(console, "error");
    expect(await buildAppMenu("Tembrio")).toEqual({ ok: false });
    expect(bridge.calls.map((c) => c.command)).toEqual(["plugin:menu|new"]);
    expect(bridge.listenerCount(menuItemChosenEvent)).toBe(0);
    expect(errors).not.toHaveBeenCalled();
  });

  it("is not built outside the desktop host", async () => {
    expect(await buildAppMenu("Tembrio")).toEqual({ ok: false });
  });
});
