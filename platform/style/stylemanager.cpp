#include "style/stylemanager.h"

#include "style/stylelog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>

namespace platform {

namespace {

// Enough for any file the reader could accept; a bigger one is not read into
// memory at all.
constexpr qint64 kMaxStyleFileBytes = qint64(kStyleFileHeaderSize + kMaxStyleBodyBytes);

std::optional<QByteArray> readFile(const QString &path, QString *whyNot)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *whyNot = QStringLiteral("cannot be read: %1").arg(file.errorString());
        return std::nullopt;
    }
    QByteArray bytes = file.read(kMaxStyleFileBytes + 1);
    if (bytes.size() > kMaxStyleFileBytes) {
        *whyNot = QStringLiteral("is larger than the %1 bytes a style file may have")
                      .arg(kMaxStyleFileBytes);
        return std::nullopt;
    }
    return bytes;
}

void applyStyle(const Style &style)
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(fusion ? style.palette.resolve(fusion->standardPalette())
                                    : style.palette);
    qApp->setStyleSheet(style.styleSheet);
}

} // namespace

StyleManager::StyleManager(ErrorBox *errorBox, QString folder)
    : m_errorBox(errorBox)
    , m_folder(std::move(folder))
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
    const QFileInfoList entries = QDir(m_folder).entryInfoList(QDir::Files, QDir::Name);
    if (entries.isEmpty())
        qCDebug(lcStyle).noquote() << QStringLiteral("no style files in %1").arg(m_folder);
    for (const QFileInfo &entry : entries) {
        QString whyNot;
        const std::optional<QByteArray> bytes = readFile(entry.filePath(), &whyNot);
        std::optional<Style> style = bytes ? readStyleFile(*bytes, &whyNot) : std::nullopt;
        if (!style) {
            qCDebug(lcStyle).noquote()
                << QStringLiteral("style file %1 passed over: %2").arg(entry.filePath(), whyNot);
            continue;
        }
        qCDebug(lcStyle).noquote() << QStringLiteral("style file %1 holds the style \"%2\"")
                                          .arg(entry.filePath(), style->name);
        m_styles->push_back(std::move(*style));
    }
}

bool StyleManager::TrySetStyle(const QString &name, bool showErrorDialog)
{
    if (!m_styles)
        loadStyles();

    const QLocale locale;
    const QString wanted = locale.toLower(name);
    for (const Style &style : *m_styles) {
        if (locale.toLower(style.name) == wanted) {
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
                   .arg(name, m_folder,
                        known.isEmpty() ? QStringLiteral("none")
                                        : known.join(QStringLiteral(", ")));
    }
    if (showErrorDialog)
        m_errorBox->show(QStringLiteral("Error"), QStringLiteral("Style '%1' not found").arg(name));
    return false;
}

} // namespace platform
