// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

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

// Signed, like Qt's sizes, so comparisons with them don't mix signed and unsigned.
constexpr qsizetype kMaxData = qsizetype(kMaxStyleDataBytes);

// Gives nothing, and says why when asked.
std::nullopt_t refuse(QString *whyNot, const QString &reason)
{
    if (whyNot)
        *whyNot = reason;
    // std::nullopt converts to an optional of whatever type, so one helper serves both
    // unpackStyleFile and parseStyleData.
    return std::nullopt;
}

// Frees zlib's state on whichever return leaves the function. The stream must outlive this object,
// so it has to be declared first.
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
    // Letters only: keyToValue() would also take a scoped key such as "QPalette::Text", and a
    // character outside Latin-1 would not survive toLatin1().
    if (name.isEmpty() || !std::all_of(name.begin(), name.end(), [](QChar c) {
            return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        }))
        return std::nullopt;
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    bool ok = false;
    const int value = roles.keyToValue(name.toLatin1().constData(), &ok);
    // NoRole and NColorRoles are keys of the enum as well, but neither names a colour that can be
    // set.
    if (!ok || value < 0 || value >= QPalette::NColorRoles || value == QPalette::NoRole)
        return std::nullopt;
    return QPalette::ColorRole(value);
}

// Null when the entry was set, else what is wrong with it.
const char *setPaletteEntry(QPalette &palette, QStringView key, QStringView value)
{
    std::optional<QPalette::ColorGroup> group;
    QStringView roleName = key;
    // "Disabled.Text" splits at index 8 into the group "Disabled" and the role "Text". Without a
    // dot the group stays unset; ".Text" has an empty group name and is refused.
    if (const qsizetype dot = key.indexOf(u'.'); dot >= 0) {
        group = colorGroup(key.first(dot));
        if (!group)
            return "unknown colour group";
        roleName = key.sliced(dot + 1);
    }
    const std::optional<QPalette::ColorRole> role = colorRole(roleName);
    if (!role)
        return "unknown colour role";
    const QColor color = QColor::fromString(value);
    if (!color.isValid())
        return "not a colour";
    if (group)
        palette.setColor(*group, *role, color);
    else
        palette.setColor(*role, color);
    return nullptr;
}

QString onLine(int number, QStringView what)
{
    return QStringLiteral("line %1: %2").arg(number).arg(what);
}

} // namespace

std::optional<QByteArray> unpackStyleFile(QByteArrayView file, QString *whyNot)
{
    const QByteArrayView header(kStyleFileHeader, qsizetype(kStyleFileHeaderSize));
    if (!file.startsWith(header))
        return refuse(whyNot,
                      QStringLiteral("does not start with \"%1\"").arg(QLatin1StringView(header)));
    const QByteArrayView body = file.sliced(header.size());
    if (body.isEmpty())
        return refuse(whyNot, QStringLiteral("nothing follows the header"));
    // Besides refusing early, this bound keeps the size well within zlib's uInt, to which it is
    // narrowed below.
    if (body.size() > qsizetype(kMaxStyleBodyBytes))
        return refuse(
            whyNot,
            QStringLiteral("the compressed data has %1 bytes, more than the %2 a style may have")
                .arg(body.size())
                .arg(kMaxStyleBodyBytes));

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return refuse(whyNot, QStringLiteral("zlib cannot start inflating"));
    // Declared only after inflateInit() succeeded, since there is no state to free before that.
    const InflateEnd end{&stream};
    stream.next_in = reinterpret_cast<const Bytef *>(body.data());
    stream.avail_in = uInt(body.size());

    // The buffer may reach one byte past the cap: filling that byte is how
    // a stream that inflates too far is caught.
    QByteArray data;
    int result = Z_OK;
    while (result == Z_OK) {
        // The zeroed stream starts with avail_out at 0, so the first pass allocates too. The
        // buffer grows 64 KiB at a time to 1 MiB (16 steps), then by a single byte; if that fills
        // and the stream goes on, the next pass refuses.
        if (stream.avail_out == 0) {
            const qsizetype used = data.size();
            if (used > kMaxData)
                return refuse(whyNot,
                              QStringLiteral("inflates to more than %1 bytes").arg(kMaxData));
            data.resize(std::min(used + kInflateStep, kMaxData + 1));
            // Growing the array may move it, so the output pointer is taken afresh from data()
            // each time.
            stream.next_out = reinterpret_cast<Bytef *>(data.data() + used);
            stream.avail_out = uInt(data.size() - used);
        }
        result = inflate(&stream, Z_NO_FLUSH);
    }
    // Z_BUF_ERROR here means the input ran out before the stream ended.
    if (result == Z_BUF_ERROR)
        return refuse(whyNot, QStringLiteral("the zlib stream is cut short"));
    if (result != Z_STREAM_END)
        return refuse(
            whyNot,
            QStringLiteral("broken zlib stream (%1)")
                .arg(stream.msg ? QString::fromLatin1(stream.msg) : QString::number(result)));
    if (stream.avail_in != 0)
        return refuse(
            whyNot,
            QStringLiteral("%1 bytes follow the end of the zlib stream").arg(stream.avail_in));
    // A stream can end exactly on the extra byte: inflate() then returns Z_STREAM_END and the loop
    // stops before its own size test, so 1048577 bytes are caught here.
    if (stream.total_out > uLong(kMaxData))
        return refuse(whyNot, QStringLiteral("inflates to more than %1 bytes").arg(kMaxData));
    // Cuts off the unused rest of the last step: a style of 10000 bytes sits in a buffer of 65536.
    data.truncate(qsizetype(stream.total_out));
    return data;
}

// Reads the text line by line, with `section` deciding what a "key = value" line means, and
// returns at the first error, so a half-filled style is never handed out. The size is checked here
// as well because this can be called without unpackStyleFile.
std::optional<Style> parseStyleData(QByteArrayView data, QString *whyNot)
{
    if (data.size() > kMaxData)
        return refuse(whyNot,
                      QStringLiteral("the style data has more than %1 bytes").arg(kMaxData));
    QStringDecoder decode(QStringDecoder::Utf8);
    // The conversion to QString is what runs the decoder; with `auto` here, hasError() would be
    // asked before anything was decoded.
    const QString text = decode(data);
    if (decode.hasError())
        return refuse(whyNot, QStringLiteral("the style data is not UTF-8 text"));
    if (text.contains(QChar(u'\0')))
        return refuse(whyNot, QStringLiteral("the style data holds a NUL character"));

    // [StyleSheet] needs no value here, as it ends the loop.
    enum class Section { None, Style, Palette };
    Section section = Section::None;
    bool seenStyle = false;
    bool seenPalette = false;
    bool haveName = false;
    Style style;

    qsizetype pos = 0;
    int lineNumber = 0;
    while (pos < text.size()) {
        // A last line without a newline runs to the end of the text; `pos` then becomes size + 1,
        // which ends the loop.
        qsizetype end = text.indexOf(u'\n', pos);
        if (end < 0)
            end = text.size();
        // Trimming also drops the '\r' of Windows line ends.
        const QStringView line = QStringView(text).sliced(pos, end - pos).trimmed();
        pos = end + 1;
        ++lineNumber;

        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';'))
            continue;

        if (line.startsWith(u'[')) {
            // This also refuses a lone "[", so the line has at least two characters when the
            // brackets are cut off below.
            if (!line.endsWith(u']'))
                return refuse(whyNot,
                              onLine(lineNumber, u"a section name without its closing \"]\""));
            const QStringView name = line.sliced(1, line.size() - 2).trimmed();
            if (name == u"StyleSheet") {
                // When the header is the last line, `pos` may lie past the end, where sliced()
                // must not be called; the style sheet then stays empty.
                if (pos < text.size())
                    style.styleSheet = text.sliced(pos);
                break;
            }
            // A second [Style] or [Palette] fails its `seen` test and falls through to the
            // refusal.
            if (name == u"Style" && !seenStyle) {
                seenStyle = true;
                section = Section::Style;
            } else if (name == u"Palette" && !seenPalette) {
                seenPalette = true;
                section = Section::Palette;
            } else {
                return refuse(whyNot, onLine(lineNumber, u"an unknown or repeated section"));
            }
            continue;
        }

        // Splits at the first '=', so a value may contain more of them. In "Window = #d6dbe3" the
        // '#' belongs to the value, as comments are recognised only at the start of a line.
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            return refuse(whyNot,
                          onLine(lineNumber, u"neither a section nor a \"key = value\" line"));
        const QStringView key = line.first(eq).trimmed();
        const QStringView value = line.sliced(eq + 1).trimmed();
        switch (section) {
        case Section::None:
            return refuse(whyNot, onLine(lineNumber, u"a value outside any section"));
        case Section::Style:
            if (key != u"Name")
                return refuse(whyNot, onLine(lineNumber, u"an unknown key in [Style]"));
            if (haveName)
                return refuse(whyNot, onLine(lineNumber, u"a second name"));
            if (value.isEmpty())
                return refuse(whyNot, onLine(lineNumber, u"an empty name"));
            style.name = value.toString();
            haveName = true;
            break;
        case Section::Palette:
            // The message is a string literal, so the pointer stays valid; null means the colour
            // was set.
            if (const char *wrong = setPaletteEntry(style.palette, key, value))
                return refuse(whyNot, onLine(lineNumber, QString::fromLatin1(wrong)));
            break;
        }
    }

    // Checked after the loop because sections may come in either order. A "Name" line below
    // [StyleSheet] is part of the sheet and does not count.
    if (!haveName)
        return refuse(whyNot, QStringLiteral("the style has no name"));
    return style;
}

std::optional<Style> readStyleFile(QByteArrayView file, QString *whyNot)
{
    // Both steps get the same `whyNot`: the one that refuses fills it in, and on success it is
    // left as it was.
    const std::optional<QByteArray> data = unpackStyleFile(file, whyNot);
    if (!data)
        return std::nullopt;
    return parseStyleData(*data, whyNot);
}

} // namespace platform
