// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/nosettings.h"

#include <QCoreApplication>
#include <QSettings>

namespace platform {

#ifdef Q_OS_WIN
void keepQtOutOfTheRegistry(); // nosettings_win.cpp
#endif

namespace {

// Before it writes, QSettings makes the folder of its file, or a temporary
// file beside it to see whether it may write there; when the folder cannot
// be made it gives up at once, having made nothing. A path beneath a file
// is such a folder.
QString folderThatCannotBeMade()
{
#ifdef Q_OS_WIN
    // Windows keeps the running program's own file from being deleted.
    return QCoreApplication::applicationFilePath();
#else
    // The program's file may go while it runs (an upgrade); /dev/null stays.
    return QStringLiteral("/dev/null");
#endif
}

} // namespace

void keepSettingsInMemory()
{
    // Qt's file dialog keeps its settings in the native format: a file on
    // Linux (QtProject.conf), the registry on Windows, where no path applies.
    const QString folder = folderThatCannotBeMade();
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, folder);
        // Nor is anything read from the settings for all users.
        QSettings::setPath(format, QSettings::SystemScope, folder);
    }
#ifdef Q_OS_WIN
    keepQtOutOfTheRegistry();
#endif
}

} // namespace platform
