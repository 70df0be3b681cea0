// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/nosettings.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using Writer = std::function<void(const QString &folder)>;
Q_DECLARE_METATYPE(Writer)

namespace {

// The folder Qt gives file settings of the user by default: the user's
// configuration folder on Linux, the roaming application data on Windows.
// Read before the program sends them elsewhere.
QString userConfigFolder()
{
    static const QString folder =
        QFileInfo(QSettings(QSettings::IniFormat, QSettings::UserScope, "QtProject").fileName())
            .absolutePath();
    return folder;
}

#ifdef Q_OS_WIN
// Where Qt keeps the user's settings on Windows, read with the system's own
// calls: each key, whether it is there, what it holds, when it was written.
QStringList registryState()
{
    QStringList state;
    for (const wchar_t *path :
         {L"Software\\QtProject", L"Software\\QtProject\\OrganizationDefaults",
          L"Software\\QtProject\\OrganizationDefaults\\FileDialog",
          L"Software\\QtProject\\Norvessa"}) {
        const QString name = QString::fromWCharArray(path);
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) {
            state << name + " is not there";
            continue;
        }
        DWORD keys = 0;
        DWORD values = 0;
        FILETIME written{};
        RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &keys, nullptr, nullptr, &values, nullptr,
                         nullptr, nullptr, &written);
        RegCloseKey(key);
        state << QStringLiteral("%1: %2 keys, %3 values, written %4:%5")
                     .arg(name)
                     .arg(keys)
                     .arg(values)
                     .arg(written.dwHighDateTime)
                     .arg(written.dwLowDateTime);
    }
    return state;
}
#endif

// Everything a settings write could leave: whether the user's
// configuration folder is there, what it holds at the top and in Qt's own
// folder (files with their size and time), and on Windows the registry keys
// of Qt's settings. Not the whole folder: under Wine it reaches into the
// Linux home folder, where other programs write meanwhile.
QStringList userState()
{
    QStringList state;
    const QString folder = userConfigFolder();
    state << folder + (QFileInfo(folder).isDir() ? " is a folder" : " does not exist");
    const auto filters = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    QFileInfoList entries = QDir(folder).entryInfoList(filters, QDir::Name);
    entries << QDir(QDir(folder).filePath("QtProject")).entryInfoList(filters, QDir::Name);
    for (const QFileInfo &entry : std::as_const(entries)) {
        state << entry.filePath()
                + (entry.isDir() ? QStringLiteral(" (folder)")
                                 : ' ' + QString::number(entry.size()) + ' '
                           + entry.lastModified().toString(Qt::ISODateWithMs));
    }
#ifdef Q_OS_WIN
    state << registryState();
#endif
    return state;
}

} // namespace

class TestNoSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        userConfigFolder();
        platform::keepSettingsInMemory();
    }

    void nothingIsStored_data()
    {
        QTest::addColumn<Writer>("write");
        // Qt's file dialog saves its history, last folder and view mode for
        // the user when it goes.
        QTest::newRow("Qt's file dialog") << Writer([](const QString &folder) {
            auto dialog = std::make_unique<QFileDialog>();
            dialog->setOption(QFileDialog::DontUseNativeDialog);
            dialog->setDirectory(folder);
            dialog->selectFile(QDir(folder).filePath("class1.txt"));
        });
        QTest::newRow("settings of the organisation") << Writer([](const QString &folder) {
            QSettings settings(QSettings::UserScope, "QtProject");
            settings.setValue("FileDialog/lastVisited", folder);
            settings.sync();
        });
        QTest::newRow("settings of an application") << Writer([](const QString &folder) {
            QSettings settings(QSettings::UserScope, "QtProject", "Norvessa");
            settings.setValue("lastFile", QDir(folder).filePath("class1.txt"));
        });
    }
    void nothingIsStored()
    {
        QFETCH(Writer, write);
        QTemporaryDir chosen;
        QVERIFY(chosen.isValid());
        const QStringList before = userState();
        write(chosen.path());
        QCOMPARE(userState(), before);
    }
};

int main(int argc, char *argv[])
{
#ifndef Q_OS_WIN
    // A configuration folder of the test's own, not yet made: making it
    // would be a trace as well.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
#endif
    QApplication app(argc, argv);
    TestNoSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_nosettings.moc"
