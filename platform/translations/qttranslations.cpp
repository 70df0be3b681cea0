// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "translations/qttranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

QStringList qtTranslationFolders()
{
    return {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"))};
}

QTranslator *installQtTranslations(const QLocale &locale, const QStringList &folders)
{
    for (const QString &folder : folders) {
        // An empty folder would leave the file name relative, to be looked up in the working
        // directory.
        if (folder.isEmpty())
            continue;
        auto *translator = new QTranslator(QCoreApplication::instance());
        // Loading falls back from the fuller locale name to shorter ones, such as qtbase_de_AT,
        // then qtbase_de. A translator that fails either step is deleted before the next folder is
        // tried.
        if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)
            && QCoreApplication::installTranslator(translator))
            return translator;
        delete translator;
    }
    return nullptr;
}

} // namespace platform
