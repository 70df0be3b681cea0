// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit1.h"
#include "fonts/fontsubstitutes.h"
#include "instance/instancelog.h"
#include "instance/namedmutex.h"
#include "productfacts.h"
#include "settings/nosettings.h"
#include "style/stylemanager.h"
#include "threads/handoffthreads.h"
#include "translations/qttranslations.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

namespace {

// Names both the single-instance mutex and the application object, so that
// every copy of the program asks for the same mutex (and the Windows
// installer finds it).
constexpr QStringView kApplicationName = u"" NORVESSA_INSTANCE_NAME;

// The icon is a PNG, which Qt reads itself. Left to guess a file's format,
// Qt's image reader first loads every image-format plugin installed (and the
// libraries they need) to ask each whether it can read the file: a part of
// start-up as large as decoding the icon.
QIcon windowIcon()
{
    QImageReader reader(QStringLiteral(":/icons/norvessa.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // The program keeps nothing between sessions; Qt's file dialog would
    // otherwise store its history and last folder for the user.
    platform::keepSettingsInMemory();

    platform::NamedMutex instance(kApplicationName.toString());
    if (instance.status() == platform::NamedMutex::Status::AlreadyExists) {
        instance.close();
        return 0;
    }
    // Status::Failed: no lock could be set up at all (no private runtime
    // folder, say). Refusing to start would lock the user out for good, so
    // the program runs without the guard.
    if (instance.status() == platform::NamedMutex::Status::Failed)
        qCDebug(platform::lcInstance, "starting without the single-instance guard");

    // Qt's own dialogs and menus speak the user's language; the window's
    // captions are its own and stay as they are.
    platform::installQtTranslations();
    platform::installFontSubstitutes();
    platform::StyleManager styles;
    styles.TrySetStyle(QStringLiteral("Luna"));
    QCoreApplication::setApplicationName(kApplicationName.toString());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Norvessa"));
    QApplication::setWindowIcon(windowIcon());

    platform::HandOffThreads passThreads;
    TForm1 Form1(passThreads);
    Form1.show();
    application.exec();
    return 0;
}
