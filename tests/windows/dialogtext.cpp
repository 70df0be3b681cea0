// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads a message box from outside, as a screen reader would, and can
// answer it: the installer tests run it under Wine beside the installer.
//
//   dialogtext              prints the title and then the text of the one
//                           visible dialog box, one line each, in UTF-8, or
//                           exits with 1 when there is none.
//   dialogtext BUTTON_ID [TEXT...]
//                           does the same, then clicks the button with that
//                           id (IDOK and a wizard's Next are 1, IDCANCEL 2,
//                           IDYES 6), or exits with 2 when it is missing or
//                           disabled. With TEXTs, only while the box shows
//                           one of them, whole, in a visible control (the
//                           heading of the wizard's page the click is meant
//                           for), and otherwise exits with 3, clicking
//                           nothing: read and clicked in one go, so that the
//                           page cannot change in between.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

BOOL CALLBACK collectDialogs(HWND window, LPARAM lparam)
{
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    if (::IsWindowVisible(window) && std::wstring(className) == L"#32770")
        reinterpret_cast<std::vector<HWND> *>(lparam)->push_back(window);
    return TRUE;
}

BOOL CALLBACK printStatic(HWND child, LPARAM lparam)
{
    wchar_t className[64] = {};
    ::GetClassNameW(child, className, 64);
    if (std::wstring(className) != L"Static")
        return TRUE;
    wchar_t text[1024] = {};
    if (::GetWindowTextW(child, text, 1024) == 0)
        return TRUE; // the icon
    // A page that leaves the window keeps the texts it no longer shows (the
    // finish page, the heading of the page before): only what is seen counts.
    if (::IsWindowVisible(child))
        reinterpret_cast<std::vector<std::wstring> *>(lparam)->push_back(text);
    char utf8[4096] = {};
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    std::printf("%s\n", utf8);
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    std::vector<HWND> dialogs;
    ::EnumWindows(collectDialogs, reinterpret_cast<LPARAM>(&dialogs));
    if (dialogs.size() != 1)
        return 1;
    HWND dialog = dialogs.front();
    wchar_t title[256] = {};
    ::GetWindowTextW(dialog, title, 256);
    char utf8[1024] = {};
    ::WideCharToMultiByte(CP_UTF8, 0, title, -1, utf8, sizeof utf8, nullptr, nullptr);
    std::printf("%s\n", utf8);
    std::vector<std::wstring> texts;
    ::EnumChildWindows(dialog, printStatic, reinterpret_cast<LPARAM>(&texts));
    std::fflush(stdout);
    // Between two pages a wizard can show neither one's heading for a
    // moment, with Next enabled: a click meant for a page waits for it.
    bool pageShown = argc <= 2;
    for (int i = 2; i < argc; ++i) {
        for (const std::wstring &text : texts)
            pageShown = pageShown || text == argv[i];
    }
    if (!pageShown)
        return 3;
    if (argc > 1) {
        // A click, as the user's: a disabled button (Next while the files
        // are copied) takes none, and the caller is told.
        HWND button = ::GetDlgItem(dialog, std::wcstol(argv[1], nullptr, 10));
        if (!button || !::IsWindowEnabled(button))
            return 2;
        ::PostMessageW(button, BM_CLICK, 0, 0);
    }
    return 0;
}
