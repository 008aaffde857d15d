"""Edits one of Tensival's fields as a screen reader or a dictation tool
would, through AT-SPI's editable-text interface, and prints whether the
field is editable and read-only and what the call did ("no interface",
"refused" or "accepted"), separated by tabs. The field's text afterwards is
for the caller to read.
Usage: assistive_edit.py NAME set TEXT    (its whole text)
       assistive_edit.py NAME insert TEXT (at its start)
       assistive_edit.py NAME paste       (the clipboard, at its start)
"""
import sys

import pyatspi

from tensival_atspi import find

EDITS = {
    "set": lambda editable, text: editable.setTextContents(text),
    "insert": lambda editable, text: editable.insertText(0, text, len(text)),
    "paste": lambda editable, _: editable.pasteText(0),
}


def attempt(node, edit, text):
    try:
        editable = node.queryEditableText()
    except NotImplementedError:
        return "no interface"
    return "accepted" if EDITS[edit](editable, text) else "refused"


def main(name, edit, text=""):
    field = find(lambda node: node.getRoleName() == "text" and node.name == name)
    if field is None:
        print("no field named " + name, file=sys.stderr)
        return 1
    states = field.getState()
    print("\t".join(("editable" if states.contains(pyatspi.STATE_EDITABLE) else "-",
                     "read-only" if states.contains(pyatspi.STATE_READ_ONLY) else "-",
                     attempt(field, edit, text))))
    return 0


sys.exit(main(*sys.argv[1:]))
