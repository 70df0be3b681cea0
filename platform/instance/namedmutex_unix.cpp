#include "instance/namedmutex.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

// An flock on a file in the user's runtime folder: the kernel drops the lock
// with the last descriptor, so it vanishes with the process. Qt checks that
// the runtime folder belongs to the user and that nobody else can write to
// it, so another user cannot take the name first.
NamedMutex::NamedMutex(const QString &name, const QString &folder)
{
    const QString dir = folder.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
        : folder;
    if (dir.isEmpty())
        return;

    const QByteArray path = QFile::encodeName(QDir(dir).filePath(name + QStringLiteral(".lock")));
    // O_CLOEXEC: a browser started from here must not inherit the lock.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;

    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);

    if (rc == 0) {
        m_fd = fd;
        m_status = Status::Created;
        return;
    }
    m_status = errno == EWOULDBLOCK ? Status::AlreadyExists : Status::Failed;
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
