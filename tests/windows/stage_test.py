# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reads the staged Windows folder the way Windows loads it: every DLL that
the program and its plugins import is in the folder or comes with Windows,
QScintilla's DLL among them, and QScintilla's licence goes with it.

    stage_test.py STAGE QSCINTILLA_LICENSE WINDOWS_SYSTEM_DLLS
"""

import os
import shutil
import sys
import tempfile
import unittest

import pefile

STAGE = QSCINTILLA_LICENSE = SYSTEM_DLLS = None

IMAGE_FILE_MACHINE_AMD64 = 0x8664
# API sets are names that Windows maps to its own DLLs, not files.
API_SETS = ("api-ms-", "ext-ms-")


def read_pe(path):
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(directories=[
        pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"],
        pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_EXPORT"],
    ])
    return pe


def imports(path):
    """The DLLs a program or DLL imports, in lower case: Windows finds them
    whatever their case."""
    pe = read_pe(path)
    return {entry.dll.decode().lower() for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])}


def unresolved(stage, system_dlls):
    """{staged file: [DLLs it imports that Windows would not find]}. Windows
    looks beside the program, also for the DLLs of a plugin in a subfolder,
    then in its own system folder."""
    beside = {name.lower() for name in os.listdir(stage)}
    system = {name.lower() for name in os.listdir(system_dlls)}
    missing = {}
    for folder, _, names in os.walk(stage):
        for name in names:
            if not name.lower().endswith((".exe", ".dll")):
                continue
            path = os.path.join(folder, name)
            lost = sorted(dll for dll in imports(path)
                          if dll not in beside and dll not in system and not dll.startswith(API_SETS))
            if lost:
                missing[os.path.relpath(path, stage)] = lost
    return missing


def qscintilla_dll_problem(path):
    pe = read_pe(path)
    if pe.FILE_HEADER.Machine != IMAGE_FILE_MACHINE_AMD64:
        return f"machine {pe.FILE_HEADER.Machine:#x}, not x86-64"
    if not pe.is_dll():
        return "not a DLL"
    exports = getattr(pe, "DIRECTORY_ENTRY_EXPORT", None)
    names = [symbol.name or b"" for symbol in exports.symbols] if exports else []
    if not any(b"QsciScintilla" in name for name in names):
        return "exports no QsciScintilla"
    if "qt6widgets.dll" not in imports(path):
        return "not built against Qt 6 Widgets"
    return None


def qscintilla_licence_problem(path):
    with open(path, "rb") as staged, open(QSCINTILLA_LICENSE, "rb") as source:
        text = staged.read()
        if text != source.read():
            return f"not the text of {QSCINTILLA_LICENSE}"
    head = b" ".join(text[:200].split())
    if not head.startswith(b"GNU GENERAL PUBLIC LICENSE Version 3, 29 June 2007"):
        return f"not the GPL-3.0: {head[:60]!r}"
    return None


def licence_problem(first_words):
    def problem(path):
        with open(path, "rb") as staged:
            head = b" ".join(staged.read(300).split())
        if not head.startswith(first_words):
            return f"does not start with {first_words!r}: {head[:60]!r}"
        return None

    return problem


class Stage(unittest.TestCase):
    def test_qscintilla_and_licences(self):
        cases = [
            # staged file, what is wrong with it (None when nothing)
            ("qscintilla2_qt6.dll", qscintilla_dll_problem),
            ("licenses/QScintilla-LICENSE.txt", qscintilla_licence_problem),
            # the program's own licence, and Qt's
            ("licenses/Norvessa-LICENSE.txt",
             licence_problem(b"GNU GENERAL PUBLIC LICENSE Version 3, 29 June 2007")),
            ("licenses/Qt-LICENSE-LGPL-3.txt",
             licence_problem(b"GNU LESSER GENERAL PUBLIC LICENSE Version 3, 29 June 2007")),
        ]
        for name, problem in cases:
            with self.subTest(name):
                path = os.path.join(STAGE, name)
                self.assertTrue(os.path.isfile(path), f"{name} is not staged")
                self.assertIsNone(problem(path), name)

    def test_program_imports_qscintilla(self):
        self.assertIn("qscintilla2_qt6.dll", imports(os.path.join(STAGE, "Norvessa.exe")))

    def test_every_import_is_staged_or_comes_with_windows(self):
        self.assertEqual(unresolved(STAGE, SYSTEM_DLLS), {})

    def test_a_dll_left_out_of_the_stage_is_found_missing(self):
        with tempfile.TemporaryDirectory() as work:
            copy = os.path.join(work, "stage")
            shutil.copytree(STAGE, copy, copy_function=os.symlink)
            os.remove(os.path.join(copy, "qscintilla2_qt6.dll"))
            self.assertEqual(unresolved(copy, SYSTEM_DLLS), {"Norvessa.exe": ["qscintilla2_qt6.dll"]})


if __name__ == "__main__":
    STAGE, QSCINTILLA_LICENSE, SYSTEM_DLLS = sys.argv[1:4]
    unittest.main(argv=sys.argv[:1], verbosity=2)
