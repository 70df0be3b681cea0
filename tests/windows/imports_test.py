# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Every program and DLL of the staged Windows folder, read with pefile:
none imports a function that the oldest Windows Norvessa runs on lacks, as
far as the table of late functions (late_functions.py) knows. The checker
is held to a fixture program that imports late functions on both sides of
that line.

    imports_test.py STAGE MIN_WINDOWS_BUILD FIXTURE_EXE
"""

import os
import sys
import unittest

import pefile

from late_functions import FIRST_BUILD

STAGE = MIN_BUILD = FIXTURE = None


def imported_functions(path):
    """(DLL, function) for every import by name, delay-loaded ones too:
    Windows resolves those on first call, and a missing one ends the
    program there."""
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(directories=[
        pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"],
        pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT"],
    ])
    entries = getattr(pe, "DIRECTORY_ENTRY_IMPORT", []) + getattr(pe, "DIRECTORY_ENTRY_DELAY_IMPORT", [])
    return {(entry.dll.decode().lower(), imp.name.decode())
            for entry in entries for imp in entry.imports if imp.name}


def too_new(path, min_build):
    """[(DLL, function, first build)] of the imports newer than min_build."""
    found = []
    for dll, function in sorted(imported_functions(path)):
        first = FIRST_BUILD.get(function)
        if first is not None and first > min_build:
            found.append((dll, function, first))
    return found


def staged_binaries(stage):
    for folder, _, names in os.walk(stage):
        for name in sorted(names):
            if name.lower().endswith((".exe", ".dll")):
                yield os.path.join(folder, name)


class StagedImports(unittest.TestCase):
    maxDiff = None

    def test_no_import_newer_than_the_oldest_windows(self):
        binaries = list(staged_binaries(STAGE))
        self.assertIn(os.path.join(STAGE, "Norvessa.exe"), binaries)
        late = {os.path.relpath(path, STAGE): found
                for path in binaries if (found := too_new(path, MIN_BUILD))}
        self.assertEqual(late, {}, "imports that Windows build %d lacks" % MIN_BUILD)

    def test_the_late_functions_the_table_was_made_for_are_read(self):
        # The known late imports of today's Qt, each before the line: read
        # where they are, they show that the reader sees what Windows will
        # resolve.
        for function, where in (("WaitOnAddress", "Qt6Core.dll"),
                                ("SystemParametersInfoForDpi", "Qt6Gui.dll"),
                                ("SetProcessDpiAwarenessContext", os.path.join("platforms", "qwindows.dll"))):
            with self.subTest(function=function):
                functions = {name for _, name in imported_functions(os.path.join(STAGE, where))}
                self.assertIn(function, functions)
                self.assertLessEqual(FIRST_BUILD[function], MIN_BUILD)


class Fixture(unittest.TestCase):
    """late_imports.cpp imports late functions through made-up import
    libraries, as a DLL built against a newer Windows would."""

    CASES = (
        # function, reported for the oldest Windows Norvessa runs on
        ("WaitOnAddress", False),
        ("SystemParametersInfoForDpi", False),
        ("SetProcessDpiAwarenessContext", False),
        ("CreatePseudoConsole", False),
        ("SetProcessDynamicEHContinuationTargets", True),
        ("GetTempPath2W", True),
        ("GetMachineTypeAttributes", True),
    )

    def test_late_functions_on_either_side_of_the_line(self):
        imported = {function for _, function in imported_functions(FIXTURE)}
        reported = {function for _, function, _ in too_new(FIXTURE, MIN_BUILD)}
        for function, expected in self.CASES:
            with self.subTest(function=function):
                self.assertIn(function, imported)
                self.assertEqual(function in reported, expected)

    def test_an_older_line_reports_more(self):
        # Held to Windows 8.1, the DPI functions of Windows 10 are late too.
        reported = {function for _, function, _ in too_new(FIXTURE, 9600)}
        self.assertIn("SystemParametersInfoForDpi", reported)
        self.assertNotIn("WaitOnAddress", reported)


if __name__ == "__main__":
    STAGE, MIN_BUILD, FIXTURE = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    unittest.main(argv=sys.argv[:1], verbosity=2)
