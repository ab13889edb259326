#!/usr/bin/env python3
"""Types keys through the X test extension, as a keyboard does, from one process that stays open.

Reads one key a line ("ctrl+alt+space", "question", "Escape"); for each it presses the key with its
modifiers, prints the wall-clock time in milliseconds at which the press reached the X server, then
releases it. A program started per key (xdotool) spends tens of milliseconds before its press, which
would be counted as the program's own time.
Speaks to libX11 and libXtst directly, as no toolkit binding is installed.
"""
import ctypes
import sys
import time

MODIFIERS = {"ctrl": "Control_L", "alt": "Alt_L", "shift": "Shift_L", "super": "Super_L"}


def main():
    x11 = ctypes.CDLL("libX11.so.6")
    xtst = ctypes.CDLL("libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x11.XKeysymToKeycode.restype = ctypes.c_ubyte
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XKeycodeToKeysym.restype = ctypes.c_ulong
    x11.XKeycodeToKeysym.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

    display = x11.XOpenDisplay(None)
    if not display:
        print("no display", file=sys.stderr)
        return 1

    def code(name):
        keysym = x11.XStringToKeysym(name.encode())
        keycode = x11.XKeysymToKeycode(display, keysym) if keysym else 0
        if not keycode:
            raise ValueError(f"no key for {name}")
        return keysym, keycode

    print("ready", flush=True)
    for line in sys.stdin:
        names = line.strip().split("+")
        if not names or not names[-1]:
            continue
        held = [code(MODIFIERS.get(n.lower(), n))[1] for n in names[:-1]]
        keysym, keycode = code(names[-1])
        # A symbol on the key's shifted level ("question") needs the Shift that types it.
        if x11.XKeycodeToKeysym(display, keycode, 0) != keysym:
            held.append(code("Shift_L")[1])
        for modifier in held:
            xtst.XTestFakeKeyEvent(display, modifier, True, 0)
        xtst.XTestFakeKeyEvent(display, keycode, True, 0)
        x11.XSync(display, False)
        pressed = time.time() * 1000
        xtst.XTestFakeKeyEvent(display, keycode, False, 0)
        for modifier in reversed(held):
            xtst.XTestFakeKeyEvent(display, modifier, False, 0)
        x11.XSync(display, False)
        print(f"{pressed:.1f}", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
