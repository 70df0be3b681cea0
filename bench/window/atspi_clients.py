#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The accessibility benchmark's clients on the accessibility bus, beside
the screen reader it starts itself (bench/window/windowbenchmarks.cpp).

  atspi_clients.py ready NAME   exits 0 once an application named NAME is
                                on the bus (within 30 s), 1 otherwise
  atspi_clients.py reader       reads the whole tree of every application
                                but itself, names, roles, states and the
                                length of each text, again and again, as a
                                tool that only reads would, until stopped;
                                it listens to no event
"""
import os
import sys
import time

import pyatspi


def applications():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None:
            yield app


def ready(name):
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        if any(app.name == name for app in applications()):
            return 0
        time.sleep(0.2)
    print(f"no application named {name!r} came onto the accessibility bus", file=sys.stderr)
    return 1


def read(root):
    stack = [root]
    while stack:
        acc = stack.pop()
        try:
            acc.name, acc.getRole(), acc.getState()
            if acc.getRole() == pyatspi.ROLE_TEXT:
                acc.queryText().characterCount
            stack.extend(c for c in (acc.getChildAtIndex(i) for i in range(acc.childCount)) if c)
        except Exception:
            # The tree changes while it is read: what went is skipped.
            continue


def reader():
    me = os.getpid()
    while True:
        for app in applications():
            try:
                if app.get_process_id() != me:
                    read(app)
            except Exception:
                continue
        time.sleep(0.05)


if __name__ == "__main__":
    if sys.argv[1:2] == ["ready"] and len(sys.argv) == 3:
        sys.exit(ready(sys.argv[2]))
    if sys.argv[1:] == ["reader"]:
        sys.exit(reader())
    print(__doc__, file=sys.stderr)
    sys.exit(2)
