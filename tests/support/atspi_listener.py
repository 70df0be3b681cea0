#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A client of the accessibility bus that listens for the AT-SPI event types
it is given, as a screen reader does, until it is ended. Prints "listening"
once the registry has them all.

    atspi_listener.py EVENT_TYPE...   e.g. object:text-changed:insert

Runs under Debian's own python3, which has pyatspi (python3-pyatspi).
"""
import sys

import pyatspi


def main(event_types):
    if not event_types:
        print(__doc__, file=sys.stderr)
        return 2
    for event_type in event_types:
        pyatspi.Registry.registerEventListener(lambda event: None, event_type)
    print("listening", flush=True)
    pyatspi.Registry.start()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
