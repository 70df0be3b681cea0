# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reads the staged Windows folder the way Windows loads it: every DLL that
the program and its plugins import is in the folder or comes with Windows,
QScintilla's DLL among them; and every component others wrote, as the table
of them (packaging/windows/third-party.tsv) lists it, is there with its
notices in licenses/.

    stage_test.py STAGE QSCINTILLA_LICENSE WINDOWS_SYSTEM_DLLS THIRD_PARTY_TABLE
"""

import os
import shutil
import sys
import tempfile
import unittest

import pefile

STAGE = QSCINTILLA_LICENSE = SYSTEM_DLLS = TABLE = None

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


def contains(words):
    """The file says words, wherever its lines break."""
    def problem(path):
        with open(path, "rb") as staged:
            if words not in b" ".join(staged.read().split()):
                return f"does not say {words!r}"
        return None

    return problem


def read_table(path):
    """The components of third-party.tsv: (name, version, inside, notices,
    mark), inside and notices as lists, mark None where there is none."""
    rows = []
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.rstrip("\n").split("\t")
            if len(fields) != 5:
                raise ValueError(f"{path}:{number}: {len(fields)} fields, not 5")
            name, version, inside, notices, mark = fields
            rows.append((name, version, inside.split(),
                         [] if notices == "-" else notices.split(), None if mark == "-" else mark))
    return rows


def notice_problems(stage, rows):
    """What keeps the staged folder from matching the table, one line each:
    a component's file or notice not staged, its mark not in its first file,
    a staged program or DLL no component is in, a notice no component
    names. The table itself is staged as well, and named by none."""
    problems = []
    for name, _, inside, notices, mark in rows:
        for path in inside:
            if not os.path.exists(os.path.join(stage, path)):
                problems.append(f"{name}: {path} is not staged")
        for notice in notices:
            path = os.path.join(stage, "licenses", notice)
            if not os.path.isfile(path):
                problems.append(f"{name}: licenses/{notice} is missing")
            elif os.path.getsize(path) == 0:
                problems.append(f"{name}: licenses/{notice} is empty")
        first = os.path.join(stage, inside[0])
        if mark and os.path.isfile(first):
            with open(first, "rb") as binary:
                if mark.encode() not in binary.read():
                    problems.append(f"{name}: no {mark!r} in {inside[0]}")
    named = {path.lower() for row in rows for path in row[2]}
    notices = {notice for row in rows for notice in row[3]} | {"third-party.tsv"}
    for folder, _, files in os.walk(stage):
        for file in files:
            path = os.path.relpath(os.path.join(folder, file), stage).replace(os.sep, "/")
            if path.lower().endswith((".exe", ".dll")) and path.lower() not in named:
                problems.append(f"{path}: in no component")
            elif path.startswith("licenses/") and path[len("licenses/"):] not in notices:
                problems.append(f"{path}: in no component")
    return sorted(problems)


class Stage(unittest.TestCase):
    maxDiff = None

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
            ("licenses/shared-mime-info-LICENSE-GPL-2.txt",
             licence_problem(b"GNU GENERAL PUBLIC LICENSE Version 2, June 1991")),
            # libstdc++ and libgcc are the GPL's with the exception, which is
            # what lets them ship with a program under any licence
            ("licenses/GCC-runtime-copyright.txt", contains(b"GCC RUNTIME LIBRARY EXCEPTION")),
            ("licenses/MinGW-w64-copyright.txt", contains(b"winpthreads")),
            # the sources, at the versions built, and our changes to them
            ("licenses/SOURCES.txt", contains(b"apt-get source qt6-base=6.4.2+dfsg-")),
            ("licenses/SOURCES.txt", contains(b"apt-get source qscintilla2=2.13.3+dfsg-")),
            # the credit the FreeType License asks of a binary
            ("licenses/SOURCES.txt", contains(b"based in part on the work of the FreeType Team")),
            ("licenses/Qt-opengl-off.patch", contains(b"+++ b/src/plugins/platforms/windows/qwindowswindow.cpp")),
            ("licenses/QScintilla-no-printsupport.patch", contains(b"qsciprinter.cpp")),
        ]
        for name, problem in cases:
            with self.subTest(name):
                path = os.path.join(STAGE, name)
                self.assertTrue(os.path.isfile(path), f"{name} is not staged")
                self.assertIsNone(problem(path), name)

    def test_every_component_is_staged_with_its_notices(self):
        self.assertEqual(notice_problems(STAGE, read_table(TABLE)), [])

    def test_the_table_of_components_ships(self):
        with open(TABLE, "rb") as source, open(os.path.join(STAGE, "licenses", "third-party.tsv"), "rb") as staged:
            self.assertEqual(staged.read(), source.read())

    def test_what_the_table_does_not_match_is_found(self):
        rows = read_table(TABLE)
        libpng = next(row for row in rows if row[0] == "libpng")
        later_libpng = [("libpng", "1.6.40", libpng[2], libpng[3], "libpng version 1.6.40")]
        cases = [
            # change to the staged folder, to the table, the problems found
            (["licenses/PCRE2-LICENCE.txt"], [], [], ["PCRE2: licenses/PCRE2-LICENCE.txt is missing"]),
            (["qscintilla2_qt6.dll"], [], [],
             ["QScintilla, with Scintilla: qscintilla2_qt6.dll is not staged"]),
            ([], ["imageformats/qjpeg.dll"], [], ["imageformats/qjpeg.dll: in no component"]),
            ([], ["licenses/unlisted.txt"], [], ["licenses/unlisted.txt: in no component"]),
            ([], [], later_libpng, ["libpng: no 'libpng version 1.6.40' in Qt6Gui.dll"]),
        ]
        for removed, added, replaced, expected in cases:
            with self.subTest(removed=removed, added=added, replaced=[row[:2] for row in replaced]), \
                    tempfile.TemporaryDirectory() as work:
                copy = os.path.join(work, "stage")
                shutil.copytree(STAGE, copy, copy_function=os.symlink)
                for path in removed:
                    os.remove(os.path.join(copy, path))
                for path in added:
                    with open(os.path.join(copy, path), "w") as extra:
                        extra.write("extra")
                names = {row[0] for row in replaced}
                table = [row for row in rows if row[0] not in names] + replaced
                self.assertEqual(notice_problems(copy, table), expected)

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
    STAGE, QSCINTILLA_LICENSE, SYSTEM_DLLS, TABLE = sys.argv[1:5]
    unittest.main(argv=sys.argv[:1], verbosity=2)
