// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lineequality.h"

#include <QStringDecoder>

#include <type_traits>
#include <utility>

namespace reorder {

namespace {

// Letters whose lower case is the same under every locale that lowers A-Z
// to a-z: ASCII, and the Latin letters of western and central European
// names, but for those the Lithuanian rules give a dot above (Ì, Í, Ĩ, Į)
// and the dotted capital I. Those rules, and final sigma, also look at the
// letters around one, and none of those is in here.
bool isPlainLatin(QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            continue;
        if (u < 0xC0 || u > 0x17F || u == 0xCC || u == 0xCD || u == 0x128 || u == 0x12E
            || u == 0x130)
            return false;
    }
    return true;
}

// No character that any case mapping would change: every locale's rules
// for a letter (Turkish dotted I, Lithuanian dots over i and j, final sigma)
// start from a letter with case.
bool hasNoCasedLetter(QStringView text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = text.at(i).unicode();
        if (c < 0x80) {
            if (c >= u'A' && c <= u'Z')
                return false;
            continue;
        }
        // Han ideographs and Hangul syllables, most names on a Chinese or
        // Korean roster, have no case: no need to look them up.
        if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF)
            || (c >= 0xAC00 && c <= 0xD7A3))
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < size && text.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text.at(++i).unicode());
        // Qt's simple mappings leave out letters with special casing, such as
        // U+0130; the letter categories catch those.
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Letter_Uppercase || category == QChar::Letter_Lowercase
            || category == QChar::Letter_Titlecase || QChar::toLower(c) != c
            || QChar::toUpper(c) != c || QChar::toTitleCase(c) != c)
            return false;
    }
    return true;
}

} // namespace

QStringView utf16Of(QAnyStringView line, QString &buffer)
{
    return line.visit([&buffer](auto text) -> QStringView {
        if constexpr (std::is_same_v<decltype(text), QStringView>) {
            return text;
        } else if constexpr (std::is_same_v<decltype(text), QLatin1StringView>) {
            buffer = text;
            return buffer;
        } else {
            // Stateless: a sequence cut short at the end of a line becomes
            // U+FFFD, as it does when the whole text is decoded.
            QStringDecoder decoder(QStringConverter::Utf8,
                                   QStringConverter::Flag::ConvertInitialBom
                                       | QStringConverter::Flag::Stateless);
            buffer.resize(decoder.requiredSpace(text.size()));
            QChar *const end = decoder.appendToBuffer(buffer.data(), text);
            buffer.resize(end - buffer.constData());
            return buffer;
        }
    });
}

QString qtLowerCase(const QLocale &locale, const QString &text)
{
    return locale.toLower(text);
}

CaseFold::CaseFold(QLocale locale, LowerCase lowerCase)
    : m_locale(std::move(locale))
    , m_lowerCase(lowerCase)
{
    const QString upper = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    m_asciiIsPlain = m_lowerCase(m_locale, upper) == upper.toLower();
}

QString CaseFold::operator()(QStringView line) const
{
    QString scratch;
    const QStringView folded = fold(line, scratch);
    return folded.data() == scratch.constData() ? scratch : folded.toString();
}

QStringView CaseFold::fold(QStringView line, QString &scratch) const
{
    // The locale's full case mapping costs far more than the plain one, and
    // most names are plain Latin letters, or Chinese without a letter that
    // has case.
    if (m_asciiIsPlain && isPlainLatin(line)) {
        // Each of these letters lowers to one letter of the basic plane.
        scratch.resize(line.size());
        QChar *out = scratch.data();
        for (const QChar c : line)
            *out++ = QChar(char16_t(QChar::toLower(c.unicode())));
        return scratch;
    }
    if (hasNoCasedLetter(line))
        return line;
    scratch = m_lowerCase(m_locale, line.toString());
    return scratch;
}

LineKeys::LineKeys(CaseFold fold)
    : m_shared{std::move(fold), 0, {}, {}, {}, {}}
    , m_seed(QHashSeed::globalSeed())
{
}

size_t LineKeys::hashOf(QStringView fold) const
{
    // Qt 6.4's string hash with a seed costs some 150 ns more per name than
    // without one (measured on folds fresh from the fold, as they come here),
    // which made the whole chain half as slow again. So the fold is hashed
    // without the seed, and the seed goes into a mix of all 64 bits of that
    // hash: the bucket a name falls in depends on the seed and on every bit
    // of its hash. Crowding the table would then take many names whose whole
    // 64-bit hashes are equal, some 2^32 tries for each pair.
    return qHash(size_t(qHash(fold)), m_seed);
}

LineKeys::Key LineKeys::keyOf(QAnyStringView line)
{
    return Key{hashOf(m_shared.fold.fold(utf16Of(line, m_text), m_scratch)), line, &m_shared};
}

bool LineKeys::Shared::equal(QAnyStringView a, QAnyStringView b)
{
    const QStringView aText = utf16Of(a, leftText);
    const QStringView bText = utf16Of(b, rightText);
    return aText.size() == bText.size() && fold.fold(aText, left) == fold.fold(bText, right);
}

LineSet::LineSet(CaseFold fold, qsizetype expected)
    : LineKeys(std::move(fold))
{
    m_keys.reserve(expected);
}

bool LineSet::insert(QAnyStringView line)
{
    const qsizetype before = m_keys.size();
    m_keys.insert(keyOf(line));
    return m_keys.size() != before;
}

LineGroups::LineGroups(CaseFold fold, qsizetype expected)
    : LineKeys(std::move(fold))
{
    m_groups.reserve(expected);
}

qsizetype LineGroups::groupOf(QAnyStringView line)
{
    const Key key = keyOf(line);
    if (const auto found = m_groups.constFind(key); found != m_groups.cend())
        return *found;
    const qsizetype group = m_groups.size();
    m_groups.emplace(key, group);
    return group;
}

} // namespace reorder
