// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace platform {

// A system-wide name that one process at a time can hold within a logon.
// The system lets go of it when the holder ends, however it ends, so a crash
// never locks the next copy out.
class NamedMutex
{
public:
    enum class Status {
        Created, // this process holds the name now
        AlreadyExists, // another process holds it
        Failed, // the name could not be set up at all
    };

    // Creates the mutex and asks to own it. On Unix the lock lives in
    // `folder`; empty means the user's private runtime folder.
    explicit NamedMutex(const QString &name, const QString &folder = QString());
    ~NamedMutex();
    NamedMutex(const NamedMutex &) = delete;
    NamedMutex &operator=(const NamedMutex &) = delete;

    Status status() const { return m_status; }
    // Lets go of this process's hold; the destructor does the same.
    void close();

private:
    Status m_status = Status::Failed;
#ifdef Q_OS_WIN
    void *m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};

} // namespace platform
