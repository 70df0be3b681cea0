// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Looks at a top-level window the way Windows itself reports it, from another
// process: the end-to-end tests run it under Wine beside the program.
//
//   windowprobe TITLE   prints key=value lines about the one window titled
//                       TITLE, or exits with 1 when there is none.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Search
{
    std::wstring title;
    std::vector<HWND> found;
};

BOOL CALLBACK collect(HWND window, LPARAM lparam)
{
    auto *search = reinterpret_cast<Search *>(lparam);
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    if (::IsWindowVisible(window) && search->title == text)
        search->found.push_back(window);
    return TRUE;
}

int flag(LONG_PTR style, LONG_PTR bit)
{
    return (style & bit) ? 1 : 0;
}

} // namespace

int wmain(int argc, wchar_t *argv[])
{
    if (argc != 2) {
        std::fputs("usage: windowprobe TITLE\n", stderr);
        return 2;
    }
    // Sizes in the screen's own pixels, and the window's real DPI, whatever
    // the window itself declares.
    ::SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    Search search{argv[1], {}};
    ::EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
    std::printf("windows=%zu\n", search.found.size());
    if (search.found.empty())
        return 1;
    const HWND window = search.found.front();

    RECT client{}, frame{}, work{};
    ::GetClientRect(window, &client);
    ::GetWindowRect(window, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    work = monitor.rcWork;
    const LONG_PTR style = ::GetWindowLongPtrW(window, GWL_STYLE);

    std::printf("client=%ldx%ld\n", client.right - client.left, client.bottom - client.top);
    std::printf("frame=%ld,%ld,%ld,%ld\n", frame.left, frame.top, frame.right, frame.bottom);
    std::printf("workarea=%ld,%ld,%ld,%ld\n", work.left, work.top, work.right, work.bottom);
    std::printf("thickframe=%d\n", flag(style, WS_THICKFRAME));
    std::printf("maximizebox=%d\n", flag(style, WS_MAXIMIZEBOX));
    std::printf("minimizebox=%d\n", flag(style, WS_MINIMIZEBOX));
    std::printf("sysmenu=%d\n", flag(style, WS_SYSMENU));
    std::printf("systemdpi=%u\n", ::GetDpiForSystem());
    std::printf("windowdpi=%u\n", ::GetDpiForWindow(window));
    return 0;
}
