#include "shell/shellopen.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

void shellOpen(QWidget *, const QString &address)
{
    QDesktopServices::openUrl(QUrl(address));
}

} // namespace platform
