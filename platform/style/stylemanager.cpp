// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "style/stylemanager.h"

#include "casing/localecase.h"
#include "style/stylefiles.h"
#include "style/stylelog.h"

#include <QApplication>
#include <QFont>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>

namespace platform {

namespace {

void applyStyle(const Style &style)
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(fusion ? style.palette.resolve(fusion->standardPalette())
                                    : style.palette);
    qApp->setStyleSheet(style.styleSheet);
    // Every control takes the window's font, as the style is drawn for: the
    // fonts a platform gives kinds of control of its own (Windows: the
    // status bar's) would take its place. Setting the program's font again
    // drops them.
    QApplication::setFont(QApplication::font());
}

} // namespace

StyleManager::StyleManager(ErrorBox *errorBox)
    : StyleManager(errorBox, programStylesPlace(), programStyleFiles)
{
}

StyleManager::StyleManager(ErrorBox *errorBox, QString folder)
    : StyleManager(errorBox, folder, [folder] { return styleFilesInFolder(folder); })
{
}

StyleManager::StyleManager(ErrorBox *errorBox, QString place, StyleFiles styleFiles)
    : m_errorBox(errorBox)
    , m_place(std::move(place))
    , m_styleFiles(std::move(styleFiles))
{
    if (!m_errorBox) {
        m_ownErrorBox = std::make_unique<MessageErrorBox>();
        m_errorBox = m_ownErrorBox.get();
    }
}

StyleManager::~StyleManager() = default;

void StyleManager::loadStyles()
{
    m_styles.emplace();
    const std::vector<StyleFile> files = m_styleFiles();
    if (files.empty())
        qCDebug(lcStyle).noquote() << QStringLiteral("no style files in %1").arg(m_place);
    for (const StyleFile &file : files) {
        QString whyNot = file.unreadable;
        std::optional<Style> style =
            whyNot.isEmpty() ? readStyleFile(file.bytes, &whyNot) : std::nullopt;
        if (!style) {
            qCDebug(lcStyle).noquote()
                << QStringLiteral("style file %1 passed over: %2").arg(file.origin, whyNot);
            continue;
        }
        qCDebug(lcStyle).noquote()
            << QStringLiteral("style file %1 holds the style \"%2\"").arg(file.origin, style->name);
        m_styles->push_back(std::move(*style));
    }
}

bool StyleManager::TrySetStyle(const QString &name, bool showErrorDialog)
{
    if (!m_styles)
        loadStyles();

    // The user's locale decides letter case (Turkish "I" and "ı"), which
    // Qt for Windows, built without ICU, leaves to the system.
    const QLocale locale;
    const QString wanted = lowerUnderLocale(locale, name);
    for (const Style &style : *m_styles) {
        if (lowerUnderLocale(locale, style.name) == wanted) {
            applyStyle(style);
            return true;
        }
    }

    if (lcStyle().isDebugEnabled()) {
        QStringList known;
        for (const Style &style : *m_styles)
            known.append(QStringLiteral("\"%1\"").arg(style.name));
        qCDebug(lcStyle).noquote()
            << QStringLiteral("no style named \"%1\" in %2; the styles there: %3")
                   .arg(name, m_place,
                        known.isEmpty() ? QStringLiteral("none")
                                        : known.join(QStringLiteral(", ")));
    }
    if (showErrorDialog)
        m_errorBox->show(QStringLiteral("Error"), QStringLiteral("Style '%1' not found").arg(name));
    return false;
}

} // namespace platform
