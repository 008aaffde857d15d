"""What the end-to-end checks read of Tensival through AT-SPI, as a screen
reader finds it: the program's applications on the accessibility bus, and
the objects in them, in the tree's order."""
import pyatspi


def applications():
    """Yields each application named Tensival on the accessibility bus."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Tensival":
            yield app


def objects(node):
    """Yields every object under `node`, each before the objects under it."""
    for child in node:
        if child is None:
            continue
        yield child
        yield from objects(child)


def showing(node):
    """Whether `node` is on screen."""
    return node.getState().contains(pyatspi.STATE_SHOWING)


def find(matches):
    """Returns the first object of Tensival that `matches`, or None."""
    for app in applications():
        for node in objects(app):
            if matches(node):
                return node
    return None


def from_tensival(event):
    """Whether the AT-SPI `event` comes from Tensival."""
    return event.host_application is not None and event.host_application.name == "Tensival"
