// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowmapwatch.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <map>

struct WindowMapWatch::Connection
{
    xcb_connection_t *x = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t netWmName = 0;
    xcb_atom_t utf8String = 0;
    // The DAMAGE extension's event code, or 0 without the extension.
    uint8_t damageNotify = 0;
    // Every top-level window made since the last forgetEarlierEvents() is
    // watched for drawing from the moment it exists, as the program may
    // draw as soon as the window is mapped, before it is known to be the
    // program's.
    struct DrawingWatch
    {
        // The server reports a new watch on a shown window as the whole
        // window drawn, which tells nothing of the program's drawing.
        bool begunBeforeMap = false;
        std::optional<TimePoint> firstDrawn;
    };
    std::map<xcb_window_t, DrawingWatch> watches;
    xcb_window_t found = 0;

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

    // The window itself, or under a window manager the client in its frame;
    // 0 when neither has the title.
    xcb_window_t titled(xcb_window_t window, const std::string &wanted)
    {
        if (title(window) == wanted)
            return window;
        const auto cookie = xcb_query_tree(x, window);
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
            xcb_query_tree_reply(x, cookie, nullptr), &free);
        if (!tree)
            return 0;
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            if (title(children[i]) == wanted)
                return children[i];
        }
        return 0;
    }

    // Keeps track of windows made and drawn into; returns the window of a
    // map notice, 0 for any other event.
    xcb_window_t note(const xcb_generic_event_t &event, TimePoint seen)
    {
        const uint8_t type = event.response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto &made = reinterpret_cast<const xcb_create_notify_event_t &>(event);
            if (damageNotify && !made.override_redirect) {
                // The server drops the watch with the window.
                xcb_damage_create(x, xcb_generate_id(x), made.window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                // Asked after the watch, so a window mapped in between
                // counts as watched too late, never the other way round.
                std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> attributes(
                    xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, made.window),
                                                    nullptr),
                    &free);
                watches[made.window].begunBeforeMap =
                    attributes && attributes->map_state == XCB_MAP_STATE_UNMAPPED;
            }
        } else if (damageNotify && type == damageNotify) {
            const auto &drawn = reinterpret_cast<const xcb_damage_notify_event_t &>(event);
            const auto watch = watches.find(drawn.drawable);
            if (watch != watches.end() && !watch->second.firstDrawn)
                watch->second.firstDrawn = seen;
        } else if (type == XCB_MAP_NOTIFY) {
            const auto &map = reinterpret_cast<const xcb_map_notify_event_t &>(event);
            if (!map.override_redirect)
                return map.window;
        }
        return 0;
    }

    // Handles events until `done` says so, at most `limit`.
    template<typename Done>
    bool waitUntil(Done done, std::chrono::milliseconds limit)
    {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point deadline = Clock::now() + limit;
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(x)) {
                const Clock::time_point seen = Clock::now();
                std::unique_ptr<xcb_generic_event_t, decltype(&free)> owned(event, &free);
                if (done(note(*event, seen), seen))
                    return true;
            }
            if (xcb_connection_has_error(x))
                return false;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return false;
            pollfd waiting{xcb_get_file_descriptor(x), POLLIN, 0};
            poll(&waiting, 1, static_cast<int>(left.count()));
        }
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
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(m_x->x, &xcb_damage_id);
    if (damage && damage->present) {
        std::unique_ptr<xcb_damage_query_version_reply_t, decltype(&free)> version(
            xcb_damage_query_version_reply(m_x->x,
                                           xcb_damage_query_version(m_x->x,
                                                                    XCB_DAMAGE_MAJOR_VERSION,
                                                                    XCB_DAMAGE_MINOR_VERSION),
                                           nullptr),
            &free);
        if (version)
            m_x->damageNotify = damage->first_event + XCB_DAMAGE_NOTIFY;
    }
    xcb_flush(m_x->x);
}

WindowMapWatch::~WindowMapWatch() = default;

bool WindowMapWatch::connected() const
{
    return m_x->x != nullptr;
}

bool WindowMapWatch::seesPainting() const
{
    return m_x->damageNotify != 0;
}

void WindowMapWatch::forgetEarlierEvents()
{
    // A round trip makes sure every event sent so far has arrived.
    free(xcb_get_input_focus_reply(m_x->x, xcb_get_input_focus(m_x->x), nullptr));
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_x->x))
        free(event);
    m_x->watches.clear();
    m_x->found = 0;
}

std::optional<WindowMapWatch::TimePoint> WindowMapWatch::waitForMapped(
    const std::string &title, std::chrono::milliseconds limit)
{
    std::optional<TimePoint> mapped;
    m_x->waitUntil(
        [&](xcb_window_t window, TimePoint seen) {
            if (!window || !(m_x->found = m_x->titled(window, title)))
                return false;
            mapped = seen;
            return true;
        },
        limit);
    return mapped;
}

std::optional<WindowMapWatch::TimePoint> WindowMapWatch::waitForPainted(
    std::chrono::milliseconds limit)
{
    const auto watch = m_x->watches.find(m_x->found);
    if (watch == m_x->watches.end() || !watch->second.begunBeforeMap)
        return std::nullopt;
    const std::optional<TimePoint> &drawn = watch->second.firstDrawn;
    if (!drawn)
        m_x->waitUntil([&](xcb_window_t, TimePoint) { return drawn.has_value(); }, limit);
    return drawn;
}
