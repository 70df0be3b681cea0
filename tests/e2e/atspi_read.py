# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reads the running program's two text boxes the way a screen reader does,
through AT-SPI, and checks what it reads. Prints everything it reads; ends
with status 1 and one FAIL line for each mismatch.

    atspi_read.py PID start      the boxes as the window opens, and editing
                                 them through AT-SPI (each edit is taken out again)
    atspi_read.py PID generated  waits until Generate has moved the names

Runs under Debian's own python3, which has pyatspi (python3-pyatspi).
"""

import sys
import time

import pyatspi

# Each box as a screen reader gets it: found by its accessible name (no other
# accessible has it), a multi-line text box that can be edited and takes the
# focus.
BOXES = {
    "Memo1": ("原始名单", "要排序的名单，每行一个名字"),
    "Memo2": ("排序结果", "排序后的名单"),
}
ROLE, ROLE_NAME = pyatspi.ROLE_TEXT, "text"
STATES = (pyatspi.STATE_EDITABLE, pyatspi.STATE_MULTI_LINE, pyatspi.STATE_FOCUSABLE,
          pyatspi.STATE_ENABLED, pyatspi.STATE_SENSITIVE, pyatspi.STATE_SHOWING,
          pyatspi.STATE_VISIBLE)
NOT_STATES = (pyatspi.STATE_READ_ONLY, pyatspi.STATE_SINGLE_LINE)
INTERFACES = ("Text", "EditableText")

# The roster the window starts with, and what Generate makes of it.
START = {"Memo1": "张三\n李四\n王五", "Memo2": ""}
GENERATED = {"Memo1": "", "Memo2": "张三\n王五\n李四\n"}

# Edits through the EditableText interface: box, character offset, text put
# in there, and the box's whole text afterwards. Offsets count characters,
# not the bytes of the box's UTF-8 (three to each of these names).
EDITS = (
    ("Memo1", 3, "赵六\n", "张三\n赵六\n李四\n王五"),  # between two lines
    ("Memo1", 8, "\n钱七", "张三\n李四\n王五\n钱七"),  # at the very end
    ("Memo1", 0, "A", "A张三\n李四\n王五"),  # at the start
    ("Memo2", 0, "甲\n", "甲\n"),  # into the empty box
)

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print(f"FAIL: {what}")
    return ok


def finish():
    if failures:
        print(f"{len(failures)} mismatch(es) in what AT-SPI gives")
        sys.exit(1)
    print("all as expected")


def wait_for(seconds, what, probe):
    """Polls probe() until it returns something true, and returns that."""
    deadline = time.monotonic() + seconds
    while True:
        found = probe()
        if found:
            return found
        if time.monotonic() > deadline:
            print(f"FAIL: timed out after {seconds}s waiting for {what}")
            sys.exit(1)
        time.sleep(0.2)


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def named(root, name):
    """Every accessible under root with that name."""
    found = []
    stack = [root]
    while stack:
        acc = stack.pop()
        if acc.name == name:
            found.append(acc)
        stack.extend(c for c in (acc.getChildAtIndex(i) for i in range(acc.childCount)) if c)
    return found


def find_boxes(pid):
    app = wait_for(20, f"pid {pid} on the AT-SPI bus", lambda: application(pid))

    def both():
        found = {control: named(app, name) for control, (name, _) in BOXES.items()}
        return found if all(found.values()) else None

    found = wait_for(20, "both boxes by their accessible names", both)
    for control, hits in found.items():
        check(len(hits) == 1, f"{len(hits)} accessibles are named {BOXES[control][0]!r}")
    return {control: hits[0] for control, hits in found.items()}


def text_of(box):
    text = box.queryText()
    return text.characterCount, text.getText(0, -1)


def check_text(control, box, expected):
    """The whole text, its length in characters, and each line read on its
    own by character offsets."""
    label = f"{BOXES[control][0]} ({control})"
    count, whole = text_of(box)
    print(f"  {label}: {count} characters: {whole!r}")
    check(count == len(expected), f"{label}: {count} characters, not {len(expected)}")
    check(whole == expected, f"{label} holds {whole!r}, not {expected!r}")
    text = box.queryText()
    start = 0
    for line in expected.split("\n"):
        piece = text.getText(start, start + len(line))
        check(piece == line, f"{label}: characters {start}..{start + len(line)} "
                             f"are {piece!r}, not {line!r}")
        start += len(line) + 1


def check_box(control, box):
    name, description = BOXES[control]
    label = f"{name} ({control})"
    states = box.getState()
    interfaces = pyatspi.listInterfaces(box)
    print(f"{label}: name {box.name!r}, description {box.description!r}, "
          f"role {box.getRoleName()!r}")
    print(f"  states: {', '.join(sorted(str(pyatspi.stateToString(s)) for s in states.getStates()))}")
    print(f"  interfaces: {', '.join(interfaces)}")
    check(box.description == description, f"{label}: description {box.description!r}")
    check(box.getRole() == ROLE,
          f"{label}: role {box.getRoleName()!r}, not {ROLE_NAME!r}")
    for state in STATES:
        check(states.contains(state), f"{label}: lacks the state {pyatspi.stateToString(state)!r}")
    for state in NOT_STATES:
        check(not states.contains(state), f"{label}: has the state {pyatspi.stateToString(state)!r}")
    return all([check(interface in interfaces, f"{label}: no {interface} interface")
                for interface in INTERFACES])


def start(pid):
    boxes = find_boxes(pid)
    readable = True
    for control, box in boxes.items():
        if check_box(control, box):
            check_text(control, box, START[control])
        else:
            readable = False
    if not readable:
        finish()
    for control, at, inserted, after in EDITS:
        box = boxes[control]
        editable = box.queryEditableText()
        print(f"insert {inserted!r} at {at} in {control}:")
        check(editable.insertText(at, inserted, len(inserted)),
              f"{control}: insertText({at}, {inserted!r}) refused")
        check_text(control, box, after)
        print(f"delete characters {at}..{at + len(inserted)} in {control}:")
        check(editable.deleteText(at, at + len(inserted)),
              f"{control}: deleteText({at}, {at + len(inserted)}) refused")
        check_text(control, box, START[control])
    finish()


def generated(pid):
    boxes = find_boxes(pid)

    def moved():
        return all(text_of(box)[1] == GENERATED[control] for control, box in boxes.items())

    # A timeout is no failure by itself: the texts then read say what is wrong.
    deadline = time.monotonic() + 10
    while not moved() and time.monotonic() < deadline:
        time.sleep(0.2)
    print("after Generate:")
    for control, box in boxes.items():
        check_text(control, box, GENERATED[control])
    finish()


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[2] not in ("start", "generated"):
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    {"start": start, "generated": generated}[sys.argv[2]](int(sys.argv[1]))
