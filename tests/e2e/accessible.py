"""Prints what a screen reader finds in Tensival through AT-SPI, one line per
object of the given roles that is showing: role, name, description and, for
a text field, its text, tab separated, with line breaks written as \\n.
Usage: accessible.py ROLE...   (for instance: accessible.py text "tool tip")
"""
import sys

import pyatspi


def walk(node, roles):
    for child in node:
        if child is None:
            continue
        if (child.getRoleName() in roles
                and child.getState().contains(pyatspi.STATE_SHOWING)):
            text = ""
            if child.getRoleName() == "text":
                content = child.queryText()
                text = content.getText(0, content.characterCount)
            fields = (child.getRoleName(), child.name, child.description, text)
            print("\t".join(field.replace("\n", "\\n") for field in fields))
        walk(child, roles)


for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.name == "Tensival":
        walk(app, set(sys.argv[1:]))
