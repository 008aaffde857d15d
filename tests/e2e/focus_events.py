"""Listens, through AT-SPI, to what a screen reader is told of the focus in
Tensival: prints "listening" once it listens, then one line per object that
gains the focus, "focused", a tab and its name, as it comes, until it is
ended.
Usage: focus_events.py
"""
import pyatspi
from gi.repository import GLib


def on_focus(event):
    if not event.type.startswith("object:state-changed:focused"):
        return
    if event.detail1 != 1 or event.host_application is None:
        return
    if event.host_application.name != "Tensival":
        return
    print("focused\t" + (event.source.name or ""), flush=True)


def ready():
    print("listening", flush=True)
    return False


# Qt tells of the focus only once some listener asks for "focus:" events,
# which screen readers do; it then sends both kinds.
pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused", "focus:")
# The program learns of a new listener through the registry, a moment later.
GLib.timeout_add(1000, ready)
pyatspi.Registry.start()
