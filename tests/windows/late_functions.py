# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Windows functions that came late, with the first Windows build that has
each: the "Minimum supported client" of Microsoft's reference pages.

No list of what Windows 10 1809 exports can be had on this machine (Wine
exports a mix of every version's functions), so the import test knows only
the functions named here: an import of a late function missing from this
table goes unnoticed. Each entry is a function Norvessa's DLLs use today
(those before 1809, which must pass) or one that a newer Qt, MinGW runtime
or compiler may bring in (those after 1809, which must be reported). Grow
the table when a new Qt or runtime goes into the staged folder.
"""

WINDOWS_8 = 9200
WINDOWS_10_1607 = 14393
WINDOWS_10_1703 = 15063
WINDOWS_10_1803 = 17134
WINDOWS_10_1809 = 17763
WINDOWS_10_2004 = 19041
WINDOWS_11 = 22000

# function name: first build that exports it. Names are unique across
# Windows' DLLs and API sets, which move functions between them.
FIRST_BUILD = {
    # Qt6Core: C++20 atomic waits.
    "WaitOnAddress": WINDOWS_8,
    "WakeByAddressSingle": WINDOWS_8,
    "WakeByAddressAll": WINDOWS_8,
    # Qt6Gui and the Windows platform plugin: per-monitor DPI.
    "SystemParametersInfoForDpi": WINDOWS_10_1607,
    "GetSystemMetricsForDpi": WINDOWS_10_1607,
    "AdjustWindowRectExForDpi": WINDOWS_10_1607,
    "GetDpiForWindow": WINDOWS_10_1607,
    "GetDpiForSystem": WINDOWS_10_1607,
    "EnableNonClientDpiScaling": WINDOWS_10_1607,
    "SetThreadDpiAwarenessContext": WINDOWS_10_1607,
    "GetThreadDpiAwarenessContext": WINDOWS_10_1607,
    "GetWindowDpiAwarenessContext": WINDOWS_10_1607,
    "GetAwarenessFromDpiAwarenessContext": WINDOWS_10_1607,
    "AreDpiAwarenessContextsEqual": WINDOWS_10_1607,
    "IsValidDpiAwarenessContext": WINDOWS_10_1607,
    "SetThreadDescription": WINDOWS_10_1607,
    "GetThreadDescription": WINDOWS_10_1607,
    "SetProcessDpiAwarenessContext": WINDOWS_10_1703,
    "GetSystemDpiForProcess": WINDOWS_10_1803,
    "GetDpiAwarenessContextForProcess": WINDOWS_10_1803,
    "VirtualAlloc2": WINDOWS_10_1803,
    "MapViewOfFile3": WINDOWS_10_1803,
    "CreatePseudoConsole": WINDOWS_10_1809,
    # Later than the oldest Windows Norvessa runs on.
    "SetProcessDynamicEHContinuationTargets": WINDOWS_10_2004,
    "SetProcessDynamicEnforcedCetCompatibleRanges": WINDOWS_10_2004,
    "GetTempPath2A": WINDOWS_11,
    "GetTempPath2W": WINDOWS_11,
    "GetMachineTypeAttributes": WINDOWS_11,
    "GetProcessDefaultCpuSetMasks": WINDOWS_11,
    "SetProcessDefaultCpuSetMasks": WINDOWS_11,
    "GetThreadSelectedCpuSetMasks": WINDOWS_11,
    "SetThreadSelectedCpuSetMasks": WINDOWS_11,
}
