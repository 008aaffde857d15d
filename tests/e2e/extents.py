"""Prints where the object of Tensival named NAME is on the screen, as a
screen reader finds it through AT-SPI: its centre's x and y, space
separated; nothing when there is no such object showing.
Usage: extents.py NAME
"""
import sys

import pyatspi


def find(node, name):
    for child in node:
        if child is None:
            continue
        if child.name == name and child.getState().contains(pyatspi.STATE_SHOWING):
            return child
        found = find(child, name)
        if found is not None:
            return found
    return None


for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.name == "Tensival":
        found = find(app, sys.argv[1])
        if found is not None:
            box = found.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            print(box.x + box.width // 2, box.y + box.height // 2)
            break
