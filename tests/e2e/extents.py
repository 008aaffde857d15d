"""Prints where the object of Tensival named NAME is on the screen, as a
screen reader finds it through AT-SPI: its centre's x and y, space
separated; nothing when there is no such object showing.
Usage: extents.py NAME
"""
import sys

import pyatspi

from tensival_atspi import find, showing

found = find(lambda node: node.name == sys.argv[1] and showing(node))
if found is not None:
    box = found.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    print(box.x + box.width // 2, box.y + box.height // 2)
