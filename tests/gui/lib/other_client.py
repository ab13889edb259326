#!/usr/bin/env python3
"""Another X program, for the global-shortcut tests; it runs until it is ended.

Usage: other_client.py focus  - maps a window of its own, gives it the keyboard, prints its id.
       other_client.py grab   - grabs Ctrl+Alt+Space on the root window (with the Caps Lock and Num Lock
                                variants) as a program that holds the key would; prints "grabbed" or
                                "refused", then "pressed" for each press it receives.
Speaks to libX11 directly, as no toolkit binding is installed.
"""
import ctypes
import sys

KEY_PRESS = 2
FOCUS_CHANGE_MASK = 1 << 21
CONTROL_MASK, MOD1_MASK, LOCK_MASK, MOD2_MASK = 1 << 2, 1 << 3, 1 << 1, 1 << 4
GRAB_MODE_ASYNC = 1
REVERT_TO_PARENT = 2


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("pad", ctypes.c_long * 24)]


ERRORS = []
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


@ERROR_HANDLER
def on_error(_display, _event):
    ERRORS.append(1)
    return 0


def say(text):
    print(text, flush=True)


def main() -> int:
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XCreateSimpleWindow.restype = ctypes.c_ulong
    x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + [
        ctypes.c_uint
    ] * 3 + [ctypes.c_ulong] * 2
    x11.XMapRaised.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x11.XKeysymToKeycode.restype = ctypes.c_ubyte
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XGrabKey.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_uint, ctypes.c_ulong] + [ctypes.c_int] * 3
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
    x11.XSetErrorHandler(on_error)

    display = x11.XOpenDisplay(None)
    if not display:
        print("cannot open the X display", file=sys.stderr)
        return 1
    root = x11.XDefaultRootWindow(display)
    if sys.argv[1] == "focus":
        window = x11.XCreateSimpleWindow(display, root, 10, 10, 200, 100, 0, 0, 0xFFFFFF)
        x11.XMapRaised(display, window)
        x11.XSync(display, 0)
        x11.XSetInputFocus(display, window, REVERT_TO_PARENT, 0)
        x11.XSync(display, 0)
        say(hex(window))
    else:
        keycode = x11.XKeysymToKeycode(display, x11.XStringToKeysym(b"space"))
        for locks in (0, LOCK_MASK, MOD2_MASK, LOCK_MASK | MOD2_MASK):
            x11.XGrabKey(display, keycode, CONTROL_MASK | MOD1_MASK | locks, root, 0, GRAB_MODE_ASYNC, GRAB_MODE_ASYNC)
        x11.XSync(display, 0)
        say("refused" if ERRORS else "grabbed")
    event = XEvent()
    while True:
        x11.XNextEvent(display, ctypes.byref(event))
        if event.type == KEY_PRESS:
            say("pressed")


if __name__ == "__main__":
    sys.exit(main())
