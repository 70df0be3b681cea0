// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs a Windows command line exactly as given and ends with its exit code.
// NSIS reads /D= and _?= up to the end of the command line, spaces
// included and without quotes; Wine, like any argv-to-command-line
// conversion, would quote such an argument.
//
//   rawcommand "COMMAND LINE"

#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t **argv)
{
    if (argc != 2) {
        std::fputs("usage: rawcommand \"COMMAND LINE\"\n", stderr);
        return 125;
    }
    std::wstring commandLine = argv[1];
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process)) {
        std::fprintf(stderr, "rawcommand: CreateProcessW failed with error %lu\n",
                     ::GetLastError());
        return 126;
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 127;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return static_cast<int>(code);
}
