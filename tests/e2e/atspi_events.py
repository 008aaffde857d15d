"""Listens, through AT-SPI, to what a screen reader is told of Tensival:
prints "listening" once it listens, then one line per event as it comes,
until it is ended: "focused", a tab and the name of an object that gains
the focus; "named", a tab and the new name of an object whose name changes
(a status line's new text, say).
Usage: atspi_events.py
"""
import pyatspi
from gi.repository import GLib

from tensival_atspi import from_tensival


def on_focus(event):
    if not event.type.startswith("object:state-changed:focused"):
        return
    if event.detail1 != 1 or not from_tensival(event):
        return
    print("focused\t" + (event.source.name or ""), flush=True)


def on_name(event):
    if from_tensival(event):
        print("named\t" + (event.source.name or "").replace("\n", "\\n"), flush=True)


def ready():
    print("listening", flush=True)
    return False


# Qt tells of the focus only once some listener asks for "focus:" events,
# which screen readers do; it then sends both kinds.
pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused", "focus:")
pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
# The program learns of a new listener through the registry, a moment later.
GLib.timeout_add(1000, ready)
pyatspi.Registry.start()
