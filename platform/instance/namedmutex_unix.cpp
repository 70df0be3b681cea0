// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "instance/instancelog.h"
#include "instance/namedmutex.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why the lock file could not be opened, in the words a user would look for.
QString openFailure(int error)
{
    switch (error) {
    case ELOOP:
        return QStringLiteral("it is a symbolic link, which the lock never follows");
    case EISDIR:
        return QStringLiteral("it is a folder");
    case ENXIO:
    case ENODEV:
    case ETXTBSY:
        return QStringLiteral("it is not a regular file (%1)").arg(errorText(error));
    default:
        return errorText(error);
    }
}

} // namespace

// An flock on a file in the user's runtime folder: the kernel drops the lock
// with the last descriptor, so it vanishes with the process. Qt checks that
// the runtime folder belongs to the user and that nobody else can write to
// it, so another user cannot take the name first.
NamedMutex::NamedMutex(const QString &name, const QString &folder)
{
    const QString dir = folder.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
        : folder;
    if (dir.isEmpty()) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        qCDebug(lcInstance).noquote()
            << QStringLiteral(
                   "no lock for \"%1\": there is no runtime folder that belongs to this user alone "
                   "(XDG_RUNTIME_DIR is %2, and Qt's own fallback was refused)")
                   .arg(name,
                        runtime.isEmpty()
                            ? QStringLiteral("not set")
                            : QStringLiteral("\"%1\"").arg(QFile::decodeName(runtime)));
        return;
    }

    const QString lockPath = QDir(dir).filePath(name + QStringLiteral(".lock"));
    const QByteArray path = QFile::encodeName(lockPath);
    // O_CLOEXEC: a browser started from here must not inherit the lock.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        const int error = errno;
        qCDebug(lcInstance).noquote() << QStringLiteral("no lock for \"%1\": cannot open %2: %3")
                                             .arg(name, lockPath, openFailure(error));
        return;
    }

    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);

    if (rc == 0) {
        m_fd = fd;
        m_status = Status::Created;
        qCDebug(lcInstance).noquote() << QStringLiteral("holding the lock %1").arg(lockPath);
        return;
    }
    const int error = errno;
    if (error == EWOULDBLOCK) {
        m_status = Status::AlreadyExists;
        qCDebug(lcInstance).noquote()
            << QStringLiteral("another process holds the lock %1").arg(lockPath);
    } else {
        m_status = Status::Failed;
        qCDebug(lcInstance).noquote() << QStringLiteral("no lock for \"%1\": cannot lock %2: %3")
                                             .arg(name, lockPath, errorText(error));
    }
    ::close(fd);
}

NamedMutex::~NamedMutex()
{
    close();
}

void NamedMutex::close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace platform
