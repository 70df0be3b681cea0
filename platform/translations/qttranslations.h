// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QStringList>

class QTranslator;

namespace platform {

// Where Qt's own translations are looked for, in order: Qt's translations
// folder, then a `translations` folder beside the program (where a build
// that carries its own Qt puts them).
QStringList qtTranslationFolders();

// Loads Qt's own texts (the file dialog, the text boxes' menus, standard
// buttons) in the language of `locale` from the first of `folders` that has
// them, and installs them in the application, which owns the translator.
// Returns it, or null when no folder has that language. The program's own
// captions are not translated.
QTranslator *installQtTranslations(const QLocale &locale = QLocale(),
                                   const QStringList &folders = qtTranslationFolders());

} // namespace platform
