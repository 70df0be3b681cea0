// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A fixture for the import test, never run: a program whose import table
// names late Windows functions, as a DLL built against a newer Windows
// would. The import libraries come from the .def files beside it, so no
// Windows header or MinGW import library has to know these functions.

extern "C" {
__declspec(dllimport) void WaitOnAddress();
__declspec(dllimport) void SystemParametersInfoForDpi();
__declspec(dllimport) void SetProcessDpiAwarenessContext();
__declspec(dllimport) void CreatePseudoConsole();
__declspec(dllimport) void SetProcessDynamicEHContinuationTargets();
__declspec(dllimport) void GetTempPath2W();
__declspec(dllimport) void GetMachineTypeAttributes();
}

int main(int argc, char **)
{
    // Referred to, so that the linker keeps the imports; never called.
    if (argc < 0) {
        WaitOnAddress();
        SystemParametersInfoForDpi();
        SetProcessDpiAwarenessContext();
        CreatePseudoConsole();
        SetProcessDynamicEHContinuationTargets();
        GetTempPath2W();
        GetMachineTypeAttributes();
    }
    return 0;
}
