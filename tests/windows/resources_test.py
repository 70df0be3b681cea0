# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reads the Windows resources of the built Norvessa.exe, as Windows would
find them: the icon, the version information, the application manifest and
the Luna style.

    resources_test.py NORVESSA_EXE LUNA_SOURCE
"""

import struct
import sys
import unittest
import xml.etree.ElementTree as ET
import zlib

import pefile

EXE = LUNA_SOURCE = None

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
SUPPORTED_OS = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}": "Vista",
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "10",
}


def resources(pe):
    """{(type, name): bytes}, names as strings or numbers."""
    found = {}
    for type_entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        rtype = str(type_entry.name) if type_entry.name is not None else type_entry.id
        for name_entry in type_entry.directory.entries:
            name = str(name_entry.name) if name_entry.name is not None else name_entry.id
            for language in name_entry.directory.entries:
                data = language.data.struct
                found[(rtype, name)] = pe.get_data(data.OffsetToData, data.Size)
    return found


class WindowsResources(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.pe = pefile.PE(EXE)
        cls.res = resources(cls.pe)

    def test_main_icon_is_one_128px_image_of_32_bit_colour(self):
        group = self.res.get((RT_GROUP_ICON, "MAINICON"))
        self.assertIsNotNone(group, "no icon group named MAINICON")
        reserved, kind, count = struct.unpack_from("<HHH", group)
        self.assertEqual((reserved, kind, count), (0, 1, 1))
        width, height, colours, _, planes, bits, size, icon_id = struct.unpack_from("<BBBBHHIH", group, 6)
        # 0 stands for 256 in an icon directory.
        self.assertEqual((width, height, bits), (128, 128, 32))
        image = self.res[(RT_ICON, icon_id)]
        self.assertEqual(len(image), size)
        if image.startswith(b"\x89PNG"):
            w, h, depth, colour_type = struct.unpack_from(">IIBB", image, 16)
            self.assertEqual((w, h, depth, colour_type), (128, 128, 8, 6))  # RGBA
        else:
            _, w, h, _, bit_count = struct.unpack_from("<IiiHH", image)
            self.assertEqual((w, h // 2, bit_count), (128, 128, 32))

    def test_version_information(self):
        info = self.pe.VS_FIXEDFILEINFO[0]
        version = lambda ms, ls: (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
        numbers = tuple(int(part) for part in VERSION.split("."))
        self.assertEqual(version(info.FileVersionMS, info.FileVersionLS), numbers)
        self.assertEqual(version(info.ProductVersionMS, info.ProductVersionLS), numbers)
        strings = {}
        for file_info in self.pe.FileInfo[0]:
            if file_info.Key == b"StringFileInfo":
                for table in file_info.StringTable:
                    strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
        self.assertEqual(strings.get("ProductName"), "Norvessa")
        self.assertEqual(strings.get("FileDescription"), "Norvessa")
        self.assertEqual(strings.get("FileVersion"), VERSION)
        self.assertEqual(strings.get("ProductVersion"), VERSION)

    def test_manifest(self):
        manifest = self.res.get((RT_MANIFEST, 1))
        self.assertIsNotNone(manifest, "no application manifest (RT_MANIFEST 1)")
        root = ET.fromstring(manifest)
        v1 = "{urn:schemas-microsoft-com:asm.v1}"
        v3 = "{urn:schemas-microsoft-com:asm.v3}"
        compat = "{urn:schemas-microsoft-com:compatibility.v1}"

        controls = [a for a in root.iter(v1 + "assemblyIdentity")
                    if a.get("name") == "Microsoft.Windows.Common-Controls"]
        self.assertEqual(len(controls), 1)
        self.assertEqual(controls[0].get("version"), "6.0.0.0")

        levels = list(root.iter(v3 + "requestedExecutionLevel"))
        self.assertEqual(len(levels), 1)
        self.assertEqual((levels[0].get("level"), levels[0].get("uiAccess")), ("asInvoker", "false"))

        oses = {os.get("Id").lower() for os in root.iter(compat + "supportedOS")}
        self.assertEqual(oses, set(SUPPORTED_OS))

        # Paths past MAX_PATH: declared in the namespace Windows reads it
        # from, inside the asm.v3 application settings.
        ws2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"
        settings = list(root.iter(v3 + "windowsSettings"))
        self.assertEqual(len(settings), 1)
        long_paths = list(settings[0].iter(ws2016 + "longPathAware"))
        self.assertEqual([element.text.strip() for element in long_paths], ["true"])

        # Any namespace: the program declares no DPI awareness of its own.
        for element in root.iter():
            local = element.tag.rsplit("}", 1)[-1]
            self.assertNotIn(local, ("dpiAware", "dpiAwareness"))

    def test_luna_style_is_the_packed_style_file(self):
        style = self.res.get(("VCLSTYLE", "LUNA"))
        self.assertIsNotNone(style, "no resource LUNA of type VCLSTYLE")
        self.assertEqual([key for key in self.res if key[0] == "VCLSTYLE"], [("VCLSTYLE", "LUNA")])
        with open(LUNA_SOURCE, "rb") as source:
            text = source.read()
        self.assertTrue(style.startswith(b"VCL_STYLE 2.0"))
        self.assertEqual(zlib.decompress(style[13:]), text)
        # Byte for byte what the packer writes on Linux: the same zlib at
        # the best level.
        self.assertEqual(style, b"VCL_STYLE 2.0" + zlib.compress(text, 9))


if __name__ == "__main__":
    EXE, LUNA_SOURCE, VERSION = sys.argv[1], sys.argv[2], sys.argv[3]
    unittest.main(argv=sys.argv[:1], verbosity=2)
