"""Does the action of Tensival's object of ROLE named NAME as a screen
reader's user would, through AT-SPI: its "press" action, or else its first.
Usage: accessible_action.py ROLE NAME   (for instance: accessible_action.py "menu item" "Copier le compte rendu")
"""
import sys

from tensival_atspi import find

role, name = sys.argv[1:]
found = find(lambda node: node.getRoleName() == role and node.name == name)
if found is None:
    sys.exit(f"no {role} named {name}")
actions = found.queryAction()
names = [actions.getName(i) for i in range(actions.nActions)]
actions.doAction(names.index("press") if "press" in names else 0)
