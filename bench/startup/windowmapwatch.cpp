// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowmapwatch.h"

#include <xcb/xcb.h>

#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <vector>

struct WindowMapWatch::Connection
{
    xcb_connection_t *x = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t netWmName = 0;
    xcb_atom_t utf8String = 0;

    ~Connection()
    {
        if (x)
            xcb_disconnect(x);
    }

    xcb_atom_t atom(const char *name)
    {
        const auto cookie = xcb_intern_atom(x, 0, static_cast<uint16_t>(strlen(name)), name);
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
            xcb_intern_atom_reply(x, cookie, nullptr), &free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    std::string property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
    {
        const auto cookie = xcb_get_property(x, 0, window, name, type, 0, 1024);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
            xcb_get_property_reply(x, cookie, nullptr), &free);
        if (!reply || reply->format != 8)
            return {};
        const auto *text = static_cast<const char *>(xcb_get_property_value(reply.get()));
        return std::string(text, static_cast<size_t>(xcb_get_property_value_length(reply.get())));
    }

    std::string title(xcb_window_t window)
    {
        std::string name = property(window, netWmName, utf8String);
        return name.empty() ? property(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) : name;
    }

    // The window itself, or under a window manager the client in its frame.
    bool isTitled(xcb_window_t window, const std::string &wanted)
    {
        if (title(window) == wanted)
            return true;
        const auto cookie = xcb_query_tree(x, window);
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
            xcb_query_tree_reply(x, cookie, nullptr), &free);
        if (!tree)
            return false;
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            if (title(children[i]) == wanted)
                return true;
        }
        return false;
    }
};

WindowMapWatch::WindowMapWatch()
    : m_x(std::make_unique<Connection>())
{
    m_x->x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_x->x)) {
        xcb_disconnect(m_x->x);
        m_x->x = nullptr;
        return;
    }
    m_x->root = xcb_setup_roots_iterator(xcb_get_setup(m_x->x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_x->x, m_x->root, XCB_CW_EVENT_MASK, &mask);
    m_x->netWmName = m_x->atom("_NET_WM_NAME");
    m_x->utf8String = m_x->atom("UTF8_STRING");
    xcb_flush(m_x->x);
}

WindowMapWatch::~WindowMapWatch() = default;

bool WindowMapWatch::connected() const
{
    return m_x->x != nullptr;
}

void WindowMapWatch::forgetEarlierEvents()
{
    // A round trip makes sure every event sent so far has arrived.
    free(xcb_get_input_focus_reply(m_x->x, xcb_get_input_focus(m_x->x), nullptr));
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_x->x))
        free(event);
}

std::optional<std::chrono::steady_clock::time_point> WindowMapWatch::waitForMapped(
    const std::string &title, std::chrono::milliseconds limit)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + limit;
    for (;;) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_x->x)) {
            const Clock::time_point seen = Clock::now();
            std::unique_ptr<xcb_generic_event_t, decltype(&free)> owned(event, &free);
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
                continue;
            const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event);
            if (!map->override_redirect && m_x->isTitled(map->window, title))
                return seen;
        }
        if (xcb_connection_has_error(m_x->x))
            return std::nullopt;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        pollfd waiting{xcb_get_file_descriptor(m_x->x), POLLIN, 0};
        poll(&waiting, 1, static_cast<int>(left.count()));
    }
}
