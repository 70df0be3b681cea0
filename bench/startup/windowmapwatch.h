// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

// Watches the X server from outside for a top-level window of a given title
// being mapped: the moment a user first sees a program's window. It listens
// to the root window's substructure, so it sees windows of any toolkit and
// of Wine alike, and needs no window manager (with one, the frame is what
// the root sees mapped, and the title is looked for on the frame's child).
class WindowMapWatch
{
public:
    // Connects to $DISPLAY; check connected() before use.
    WindowMapWatch();
    ~WindowMapWatch();
    WindowMapWatch(const WindowMapWatch &) = delete;
    WindowMapWatch &operator=(const WindowMapWatch &) = delete;

    bool connected() const;

    // Drops the events of earlier windows; call before starting the program.
    void forgetEarlierEvents();

    // Waits until a window titled `title` is mapped, at most `limit`; returns
    // the moment it was seen, or nothing after `limit`.
    std::optional<std::chrono::steady_clock::time_point> waitForMapped(
        const std::string &title, std::chrono::milliseconds limit);

private:
    struct Connection;
    std::unique_ptr<Connection> m_x;
};
