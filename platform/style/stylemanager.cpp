#include "style/stylemanager.h"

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

std::optional<QByteArray> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.read(kMaxStyleFileBytes + 1);
    if (bytes.size() > kMaxStyleFileBytes)
        return std::nullopt;
    return bytes;
}

void applyStyle(const Style &style)
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(fusion ? style.palette.resolve(fusion->standardPalette()) : style.palette);
    qApp->setStyleSheet(style.styleSheet);
}

} // namespace

StyleManager::StyleManager(ErrorBox *errorBox, QString folder)
    : m_errorBox(errorBox), m_folder(std::move(folder))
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
    for (const QFileInfo &entry : entries) {
        const std::optional<QByteArray> bytes = readFile(entry.filePath());
        if (!bytes)
            continue;
        if (std::optional<Style> style = readStyleFile(*bytes))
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

    if (showErrorDialog)
        m_errorBox->show(QStringLiteral("Error"), QStringLiteral("Style '%1' not found").arg(name));
    return false;
}

} // namespace platform
