#!/usr/bin/python3
"""Reads the LED read-out the way a screen reader does, over AT-SPI.

    atspi_readout.py [--app NAME] [--timeout SECONDS] [--events N | --tree]

Finds the application called NAME on the accessibility bus and, in it, the
static text or label whose name looks like a time, and prints that name on one
line. With --events N it then prints the read-out's next N names as its
name-change events bring them, one a line. Every wait has a deadline; a missed
deadline ends the run with status 1 and the reason on standard error. With
--tree it prints instead every object of the application, one a line, as
"ROLE|NAME|DESCRIPTION".

Runs with Debian's own Python, which carries the pyatspi bindings.
"""

import argparse
import re
import sys
import time

import pyatspi
from gi.repository import GLib

# Four two-digit fields with any one-character separators, or the clock's three;
# the read-out pads the clock's eight characters with blanks.
TIME = re.compile(r"\d\d\D\d\d\D\d\d(\D\d\d)?")
READOUT_ROLES = (pyatspi.ROLE_STATIC, pyatspi.ROLE_LABEL)


def find_app(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            if app is not None and app.name == name:
                return app
        except Exception:  # an application leaving the bus while we ask
            continue
    return None


def find_readout(node, depth=0):
    # The read-out sits a few levels under the main window; the bound keeps a
    # broken tree from trapping the walk.
    if node is None or depth > 12:
        return None
    try:
        if node.getRole() in READOUT_ROLES and TIME.fullmatch(node.name or ""):
            return node
        children = list(node)
    except Exception:  # the tree changes under the walk while windows come and go
        return None
    for child in children:
        found = find_readout(child, depth + 1)
        if found is not None:
            return found
    return None


def wait_readout(app_name, deadline):
    while True:
        app = find_app(app_name)
        readout = find_readout(app) if app is not None else None
        if readout is not None:
            return readout
        if time.monotonic() >= deadline:
            where = "no read-out in it" if app is not None else "no such application on the bus"
            sys.exit(f"atspi_readout: {where} ({app_name!r})")
        time.sleep(0.1)


def wait_names(readout, count, deadline):
    """Prints the names that the read-out's next COUNT name-change events carry."""
    seen = []
    loop_timeout = max(1, int(deadline - time.monotonic()))

    def on_name(event):
        if event.source != readout:
            return
        name = event.any_data if isinstance(event.any_data, str) else event.source.name
        seen.append(name)
        print(name, flush=True)
        if len(seen) >= count:
            pyatspi.Registry.stop()

    def give_up():
        pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
    GLib.timeout_add_seconds(loop_timeout, give_up)
    pyatspi.Registry.start()
    if len(seen) < count:
        sys.exit(f"atspi_readout: {len(seen)} of {count} name-change events arrived in time")


def print_tree(node, depth=0):
    if node is None or depth > 12:
        return
    try:
        print(f"{node.getRoleName()}|{node.name or ''}|{node.description or ''}", flush=True)
        children = list(node)
    except Exception:  # the tree changes under the walk while windows come and go
        return
    for child in children:
        print_tree(child, depth + 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", default="vorquel", help="the application's name on the bus")
    parser.add_argument("--timeout", type=float, default=20, help="deadline for the whole run, in seconds")
    parser.add_argument("--events", type=int, default=0, help="name-change events to wait for")
    parser.add_argument("--tree", action="store_true", help="print every object of the application")
    args = parser.parse_args()

    deadline = time.monotonic() + args.timeout
    readout = wait_readout(args.app, deadline)
    if args.tree:
        print_tree(find_app(args.app))
        return
    print(readout.name, flush=True)
    if args.events > 0:
        wait_names(readout, args.events, deadline)


if __name__ == "__main__":
    main()
