"""Tries to change Tensival's two results as a screen reader or a dictation
tool would, through AT-SPI's editable-text interface: sets the right
result's whole text and inserts a digit into the left one. Prints one line
per result: its name, whether it is editable and read-only, and what each
call did ("no interface", "refused" or "accepted").
Usage: edit_results.py
"""
import pyatspi

RESULTS = {
    "Tension réelle calculée, œil droit, en millimètres de mercure":
        lambda editable: editable.setTextContents("99.9"),
    "Tension réelle calculée, œil gauche, en millimètres de mercure":
        lambda editable: editable.insertText(0, "1", 1),
}


def attempt(node, edit):
    try:
        editable = node.queryEditableText()
    except NotImplementedError:
        return "no interface"
    return "accepted" if edit(editable) else "refused"


def walk(node):
    for child in node:
        if child is None:
            continue
        if child.getRoleName() == "text" and child.name in RESULTS:
            states = child.getState()
            print("\t".join((child.name,
                             "editable" if states.contains(pyatspi.STATE_EDITABLE) else "-",
                             "read-only" if states.contains(pyatspi.STATE_READ_ONLY) else "-",
                             attempt(child, RESULTS[child.name]))))
        walk(child)


for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.name == "Tensival":
        walk(app)
