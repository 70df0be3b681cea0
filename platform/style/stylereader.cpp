#include "style/stylereader.h"

#define ZLIB_CONST
#include <zlib.h>

#include <QColor>
#include <QMetaEnum>
#include <QStringDecoder>

#include <algorithm>

namespace platform {

namespace {

// Output grows in steps so that a small style costs a small buffer.
constexpr qsizetype kInflateStep = 64 * 1024;

constexpr qsizetype kMaxData = qsizetype(kMaxStyleDataBytes);

struct InflateEnd
{
    z_stream *stream;
    ~InflateEnd() { inflateEnd(stream); }
};

std::optional<QPalette::ColorGroup> colorGroup(QStringView name)
{
    if (name == u"Active")
        return QPalette::Active;
    if (name == u"Inactive")
        return QPalette::Inactive;
    if (name == u"Disabled")
        return QPalette::Disabled;
    return std::nullopt;
}

std::optional<QPalette::ColorRole> colorRole(QStringView name)
{
    if (name.isEmpty() || !std::all_of(name.begin(), name.end(), [](QChar c) {
            return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        }))
        return std::nullopt;
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    bool ok = false;
    const int value = roles.keyToValue(name.toLatin1().constData(), &ok);
    if (!ok || value < 0 || value >= QPalette::NColorRoles || value == QPalette::NoRole)
        return std::nullopt;
    return QPalette::ColorRole(value);
}

bool setPaletteEntry(QPalette &palette, QStringView key, QStringView value)
{
    std::optional<QPalette::ColorGroup> group;
    QStringView roleName = key;
    if (const qsizetype dot = key.indexOf(u'.'); dot >= 0) {
        group = colorGroup(key.first(dot));
        if (!group)
            return false;
        roleName = key.sliced(dot + 1);
    }
    const std::optional<QPalette::ColorRole> role = colorRole(roleName);
    if (!role)
        return false;
    const QColor color = QColor::fromString(value);
    if (!color.isValid())
        return false;
    if (group)
        palette.setColor(*group, *role, color);
    else
        palette.setColor(*role, color);
    return true;
}

} // namespace

std::optional<QByteArray> unpackStyleFile(QByteArrayView file)
{
    const QByteArrayView header(kStyleFileHeader, qsizetype(kStyleFileHeaderSize));
    if (!file.startsWith(header))
        return std::nullopt;
    const QByteArrayView body = file.sliced(header.size());
    if (body.isEmpty() || body.size() > qsizetype(kMaxStyleBodyBytes))
        return std::nullopt;

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    const InflateEnd end{&stream};
    stream.next_in = reinterpret_cast<const Bytef *>(body.data());
    stream.avail_in = uInt(body.size());

    // The buffer may reach one byte past the cap: filling that byte is how
    // a stream that inflates too far is caught.
    QByteArray data;
    int result = Z_OK;
    while (result == Z_OK) {
        if (stream.avail_out == 0) {
            const qsizetype used = data.size();
            if (used > kMaxData)
                return std::nullopt;
            data.resize(std::min(used + kInflateStep, kMaxData + 1));
            stream.next_out = reinterpret_cast<Bytef *>(data.data() + used);
            stream.avail_out = uInt(data.size() - used);
        }
        result = inflate(&stream, Z_NO_FLUSH);
    }
    // Z_BUF_ERROR here means the input ran out before the stream ended.
    if (result != Z_STREAM_END || stream.avail_in != 0 || stream.total_out > uLong(kMaxData))
        return std::nullopt;
    data.truncate(qsizetype(stream.total_out));
    return data;
}

std::optional<Style> parseStyleData(QByteArrayView data)
{
    if (data.size() > kMaxData)
        return std::nullopt;
    QStringDecoder decode(QStringDecoder::Utf8);
    const QString text = decode(data);
    if (decode.hasError() || text.contains(QChar(u'\0')))
        return std::nullopt;

    enum class Section { None, Style, Palette };
    Section section = Section::None;
    bool seenStyle = false;
    bool seenPalette = false;
    bool haveName = false;
    Style style;

    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = text.indexOf(u'\n', pos);
        if (end < 0)
            end = text.size();
        const QStringView line = QStringView(text).sliced(pos, end - pos).trimmed();
        pos = end + 1;

        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';'))
            continue;

        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']'))
                return std::nullopt;
            const QStringView name = line.sliced(1, line.size() - 2).trimmed();
            if (name == u"StyleSheet") {
                if (pos < text.size())
                    style.styleSheet = text.sliced(pos);
                break;
            }
            if (name == u"Style" && !seenStyle) {
                seenStyle = true;
                section = Section::Style;
            } else if (name == u"Palette" && !seenPalette) {
                seenPalette = true;
                section = Section::Palette;
            } else {
                return std::nullopt;
            }
            continue;
        }

        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            return std::nullopt;
        const QStringView key = line.first(eq).trimmed();
        const QStringView value = line.sliced(eq + 1).trimmed();
        switch (section) {
        case Section::None:
            return std::nullopt;
        case Section::Style:
            if (key != u"Name" || haveName || value.isEmpty())
                return std::nullopt;
            style.name = value.toString();
            haveName = true;
            break;
        case Section::Palette:
            if (!setPaletteEntry(style.palette, key, value))
                return std::nullopt;
            break;
        }
    }

    if (!haveName)
        return std::nullopt;
    return style;
}

std::optional<Style> readStyleFile(QByteArrayView file)
{
    const std::optional<QByteArray> data = unpackStyleFile(file);
    if (!data)
        return std::nullopt;
    return parseStyleData(*data);
}

} // namespace platform
