// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

// Watches the X server from outside for a top-level window of a given title
// being mapped, the moment a program's window appears, and then for the
// program first drawing into it, the moment its contents do. It listens to
// the root window's substructure, so it sees windows of any toolkit and of
// Wine alike, and needs no window manager (with one, the frame is what the
// root sees mapped, and the title is looked for on the frame's child).
class WindowMapWatch
{
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // Connects to $DISPLAY; check connected() before use.
    WindowMapWatch();
    ~WindowMapWatch();
    WindowMapWatch(const WindowMapWatch &) = delete;
    WindowMapWatch &operator=(const WindowMapWatch &) = delete;

    bool connected() const;
    // Whether the X server reports drawing (its DAMAGE extension), which
    // waitForPainted() needs.
    bool seesPainting() const;

    // Drops the events of earlier windows; call before starting the program.
    void forgetEarlierEvents();

    // Waits until a window titled `title` is mapped, at most `limit`; returns
    // the moment it was seen, or nothing after `limit`.
    std::optional<TimePoint> waitForMapped(const std::string &title,
                                           std::chrono::milliseconds limit);

    // After waitForMapped() found the window: waits until something is drawn
    // into it, at most `limit`; returns the moment that was seen, or nothing,
    // also at once when the window was shown before its watch could begin.
    std::optional<TimePoint> waitForPainted(std::chrono::milliseconds limit);

private:
    struct Connection;
    std::unique_ptr<Connection> m_x;
};
