"""Prints what a screen reader finds in Tensival through AT-SPI, one line per
object of the given roles that is showing: role, name, description and, for
a text field, its text, tab separated, with line breaks written as \\n.
Usage: accessible.py ROLE...   (for instance: accessible.py text "tool tip")
"""
import sys

from tensival_atspi import applications, objects, showing

roles = set(sys.argv[1:])
for app in applications():
    for node in objects(app):
        if node.getRoleName() not in roles or not showing(node):
            continue
        text = ""
        if node.getRoleName() == "text":
            content = node.queryText()
            text = content.getText(0, content.characterCount)
        fields = (node.getRoleName(), node.name, node.description, text)
        print("\t".join(field.replace("\n", "\\n") for field in fields))
