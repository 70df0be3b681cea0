// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "instance/instancelog.h"
#include "instance/namedmutex.h"

#include <windows.h>

namespace platform {

// The folder is a Unix notion; Windows keeps named mutexes in the session's
// own namespace, which is what a name without "Global\" asks for.
NamedMutex::NamedMutex(const QString &name, const QString &)
{
    HANDLE handle = ::CreateMutexW(nullptr, TRUE, reinterpret_cast<LPCWSTR>(name.utf16()));
    if (!handle) {
        qCDebug(lcInstance, "no lock: CreateMutexW failed with error %lu", ::GetLastError());
        return;
    }
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(handle);
        m_status = Status::AlreadyExists;
        qCDebug(lcInstance, "another process holds the mutex");
        return;
    }
    m_handle = handle;
    m_status = Status::Created;
}

NamedMutex::~NamedMutex()
{
    // Left open on purpose while the process runs; the system releases it at exit.
}

void NamedMutex::close()
{
    if (m_handle) {
        ::CloseHandle(static_cast<HANDLE>(m_handle));
        m_handle = nullptr;
    }
}

} // namespace platform
