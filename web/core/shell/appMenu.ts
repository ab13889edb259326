import type { TFunction } from "i18next";
import { invoke, isDesktopHost, listen } from "@/core/host";
import { i18n } from "@/core/i18n/i18n";
import { dispatchAppCommand } from "./commandBus";

// The application menu, described as data and handed to the framework's menu service piece by piece:
//   "plugin:menu|new" {kind: "menu"} | {kind: "submenu", text} | {kind: "item", id, text, accelerator?}
//                     | {kind: "system", role}                       -> the new entry's handle (number)
//   "plugin:menu|append" {menu: handle, items: [handle, ...]}        -> null
//   "plugin:menu|set_as_app_menu" {menu: handle}                     -> null
// A chosen item comes back as the host event `menuItemChosenEvent` with {id}.

export const menuItemChosenEvent = "menu://item-chosen";

export type SystemMenuRole =
  | "undo"
  | "redo"
  | "cut"
  | "copy"
  | "paste"
  | "selectAll"
  | "separator"
  | "hide"
  | "hideOthers"
  | "showAll"
  | "quit";

export type MenuNode =
  | { kind: "system"; role: SystemMenuRole }
  | { kind: "item"; id: string; text: string; accelerator?: string }
  | { kind: "submenu"; text: string; items: MenuNode[] };

export type MenuItemId =
  "reload" | "copy-availability" | "help-center" | "keyboard-shortcuts" | "command-palette" | "quit";

const system = (role: SystemMenuRole): MenuNode => ({ kind: "system", role });

export function isMacPlatform(userAgent: string = navigator.userAgent): boolean {
  return userAgent.includes("Mac");
}

export function appMenuModel(t: TFunction, mac: boolean, appName: string): MenuNode[] {
  const menus: MenuNode[] = [];
  // macOS quits from the app menu; elsewhere Options ends with Quit, whether or not a tray icon shows.
  const quit: MenuNode[] = mac
    ? []
    : [system("separator"), { kind: "item", id: "quit", text: t("menu.quit"), accelerator: "CmdOrCtrl+Q" }];
  if (mac) {
    menus.push({
      kind: "submenu",
      text: appName,
      items: [system("hide"), system("hideOthers"), system("showAll"), system("separator"), system("quit")],
    });
  }
  menus.push(
    {
      kind: "submenu",
      text: t("menu.edit"),
      items: [
        system("undo"),
        system("redo"),
        system("separator"),
        system("cut"),
        system("copy"),
        system("paste"),
        system("selectAll"),
      ],
    },
    {
      kind: "submenu",
      text: t("menu.options"),
      items: [
        {
          kind: "item",
          id: "copy-availability",
          text: t("menu.copyAvailability"),
          accelerator: "CmdOrCtrl+Shift+A",
        },
        { kind: "item", id: "reload", text: t("menu.reload"), accelerator: "CmdOrCtrl+R" },
        ...quit,
      ],
    },
    {
      kind: "submenu",
      text: t("menu.help"),
      items: [
        { kind: "item", id: "help-center", text: t("menu.helpCenter"), accelerator: "F1" },
        { kind: "item", id: "keyboard-shortcuts", text: t("menu.shortcuts") },
        { kind: "item", id: "command-palette", text: t("menu.palette"), accelerator: "CmdOrCtrl+K" },
      ],
    },
  );
  return menus;
}

/** Ends the program through the host, as the tray's quit item does. */
function quitProgram(): void {
  void invoke("plugin:process|exit", { code: 0 });
}

export function runMenuItem(
  id: unknown,
  reload: () => void = () => window.location.reload(),
  quit: () => void = quitProgram,
): void {
  if (id === "reload") reload();
  else if (id === "quit") quit();
  else if (id === "copy-availability") dispatchAppCommand("availability.copy");
  else if (id === "help-center") dispatchAppCommand("help.open");
  else if (id === "keyboard-shortcuts") dispatchAppCommand("shortcuts.open");
  else if (id === "command-palette") dispatchAppCommand("palette.open");
}

class MenuBuildError extends Error {}

async function call<T>(command: string, args: Record<string, unknown>): Promise<T> {
  const result = await invoke<T>(`plugin:menu|${command}`, args);
  if (result.kind !== "ok") throw new MenuBuildError(result.kind === "error" ? result.error : "skipped");
  return result.value;
}

async function createNode(node: MenuNode): Promise<number> {
  if (node.kind === "system") return call<number>("new", { kind: "system", role: node.role });
  if (node.kind === "item") {
    const { id, text, accelerator } = node;
    return call<number>("new", { kind: "item", id, text, ...(accelerator ? { accelerator } : {}) });
  }
  const submenu = await call<number>("new", { kind: "submenu", text: node.text });
  const items: number[] = [];
  for (const child of node.items) items.push(await createNode(child));
  await call("append", { menu: submenu, items });
  return submenu;
}

/**
 * Builds the application menu in the page's start language, once per load, only in the desktop host. A
 * host that cannot build it leaves the window without a custom menu; that is not an error for the user.
 */
export async function buildAppMenu(appName: string): Promise<{ ok: boolean }> {
  if (!isDesktopHost()) return { ok: false };
  const chosen = await listen<{ id?: unknown }>(menuItemChosenEvent, (e) => runMenuItem(e.payload?.id));
  if (chosen.kind !== "ok") return { ok: false };
  try {
    const menu = await call<number>("new", { kind: "menu" });
    const items: number[] = [];
    for (const node of appMenuModel(i18n.t, isMacPlatform(), appName)) items.push(await createNode(node));
    await call("append", { menu, items });
    await call("set_as_app_menu", { menu });
    return { ok: true };
  } catch (error) {
    void chosen.value();
    if (error instanceof MenuBuildError) return { ok: false };
    throw error;
  }
}
