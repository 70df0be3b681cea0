// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "roster.h"

#include <QSet>
#include <QStringList>

#include <cstdint>
#include <numeric>

namespace bench {

namespace {

// Turns plain numbers into names, using fixed word tables, fixed seeds and integer arithmetic. The
// tables are cleared of repeats and combined into one numbered space of names, Latin ones first
// and Chinese ones after, where a number is taken apart like digits to pick its words. One
// Scramble chooses which names appear, and a second one chooses where they and their copies stand.
// Words are found by index, so the order of the entries matters as much as the entries themselves.
const QStringList kGivenNames{
    "Anna",  "Ben",    "Clara",   "David",  "Elena",  "Felix",  "Greta",   "Hugo",     "Ida",
    "Jonas", "Kira",   "Lukas",   "Mia",    "Noah",   "Olga",   "Pavel",   "Quinn",    "Rosa",
    "Sven",  "Tara",   "Umar",    "Vera",   "Wim",    "Xenia",  "Yara",    "Zoltan",   "Agnes",
    "Bruno", "Chloé",  "Dmitri",  "Eva",    "Frida",  "Gustav", "Hanna",   "Igor",     "José",
    "Karin", "Lars",   "Marta",   "Nils",   "Oskar",  "Petra",  "Rafael",  "Sofia",    "Tomás",
    "Ulla",  "Viktor", "Wanda",   "Yusuf",  "Zoë",    "Amir",   "Beatriz", "Carlos",   "Dagmar",
    "Emil",  "Fatima", "Gabriel", "Helena", "Ingrid", "Jakub",  "Łucja",   "Leon",     "Magnus",
    "Nadia", "Ole",    "Paula",   "Renée",  "Samuel", "Theo",   "Ursula",  "Valentin", "Wei",
    "Ahmed", "Björn",  "Camille", "Dario",  "Esther", "Filip",  "Gisela",  "Henrik",
};
const QStringList kFamilyNames{
    "Li",    "Wang",   "Chen",    "Kim",    "Nguyen",   "Müller", "García",  "Smith",
    "Novák", "Rossi",  "Dubois",  "Silva",  "Kowalski", "Jensen", "Ivanova", "Park",
    "Khan",  "Santos", "Fischer", "Moreau", "Costa",    "Horvat", "Nagy",    "Okafor",
};
// Made-up family names, start and end, so that a million lines can still be told apart.
const QStringList kFamilyStarts{
    "Lind", "Berg", "Hol",  "Kar",  "Mar", "Sand", "Ström", "Wal",  "Fal", "Gran",
    "Hed",  "Jor",  "Kvar", "Lund", "Mor", "Nor",  "Ost",   "Pal",  "Ros", "Sol",
    "Tor",  "Val",  "Ald",  "Bran", "Cor", "Dal",  "Eng",   "Fern", "Gol", "Har",
};
const QStringList kFamilyEnds{
    "qvist", "ström", "berg", "son", "sen", "man",  "ova",  "ić",   "ez",   "ski",  "er",   "ini",
    "etti",  "ov",    "ard",  "ley", "ton", "well", "ford", "stad", "holm", "gren", "dahl", "ello",
};
// One character an entry.
const QString kChineseFamilies =
    QStringLiteral("王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹");
const QString kChineseGivens = QStringLiteral(
    "伟芳娜敏静丽强磊军洋勇艳杰娟涛明超秀霞平刚桂英华玉兰萍红建文辉力鹏飞斌宇浩凯健俊帆");

// A list with no two entries equal when case is ignored, so that names built
// from different picks always differ.
QStringList distinctFolded(const QStringList &words)
{
    // The first spelling met is kept and the order stays as it was: "Anna", "Ben", "ANNA" becomes
    // "Anna", "Ben".
    QStringList out;
    QSet<QString> seen;
    for (const QString &word : words) {
        if (!seen.contains(word.toLower())) {
            seen.insert(word.toLower());
            out.append(word);
        }
    }
    return out;
}

// The tables without repeats, and how many names they can form. The counts come from the list
// sizes, so they are worked out once the lists are final.
struct Parts
{
    QStringList given;
    QStringList family;
    QStringList chineseFamily;
    QStringList chineseGiven;
    std::uint64_t latinCount = 0;
    std::uint64_t chineseCount = 0;
};

// Built on the first call and shared by later ones; the language runs the initialiser of a local
// static once, even when threads arrive together.
const Parts &parts()
{
    static const Parts p = [] {
        Parts p;
        p.given = distinctFolded(kGivenNames);
        QStringList family = kFamilyNames;
        for (const QString &start : kFamilyStarts) {
            for (const QString &end : kFamilyEnds)
                family.append(start + end);
        }
        p.family = distinctFolded(family);
        // An empty separator splits the string into single characters with an empty piece at
        // either end. SkipEmptyParts drops those pieces, which would otherwise count as a word and
        // yield names with a part missing.
        p.chineseFamily = distinctFolded(kChineseFamilies.split(QString(), Qt::SkipEmptyParts));
        p.chineseGiven = distinctFolded(kChineseGivens.split(QString(), Qt::SkipEmptyParts));
        // 26 middle initials or none.
        p.latinCount = std::uint64_t(p.given.size()) * 27 * std::uint64_t(p.family.size());
        // One or two given characters.
        p.chineseCount = std::uint64_t(p.chineseFamily.size())
            * std::uint64_t(p.chineseGiven.size()) * std::uint64_t(p.chineseGiven.size() + 1);
        // The tables give 80 * 27 * 744 = 1,607,040 Latin names and 30 * 41 * 42 = 51,660 Chinese
        // ones, which bounds how many distinct lines a roster can ask for.
        return p;
    }();
    return p;
}

// Steps through 0..size-1 in a scrambled order with no repeats: k -> (a k + b) mod size.
class Scramble
{
public:
    Scramble(std::uint64_t size, std::uint64_t seed)
        : m_size(size)
        , m_step(size <= 1 ? 1 : seed % size)
        , m_offset(size <= 1 ? 0 : (seed >> 7) % size)
    {
        if (m_size > 1) {
            if (m_step == 0)
                m_step = 1;
            // The step must share no factor with the size, or some places would be hit twice and
            // others not at all. Size 10 with seed 1234 starts at step 4 and moves on to 7. The
            // search ends because it wraps round to 1, which suits every size.
            while (std::gcd(m_step, m_size) != 1)
                m_step = m_step + 1 == m_size ? 1 : m_step + 1;
        }
    }
    std::uint64_t at(std::uint64_t k) const
    {
        // With size 10, step 7 and offset 9, k = 0, 1, 2 gives 9, 6, 3. Repeats are ruled out only
        // for k below the size, and the product must fit in 64 bits, which it does for sizes up to
        // 2^32.
        return m_size == 0 ? 0 : (k * m_step + m_offset) % m_size;
    }

private:
    std::uint64_t m_size;
    std::uint64_t m_step;
    std::uint64_t m_offset;
};

// Reads the pick as a number with mixed digits: given name first, then initial, then family name.
// Pick 170 is 2 * 80 + 10, so given name 10 (Kira), initial 2 (C) and family name 0 (Li) make
// "Kira C. Li". Two picks that differ have a differing digit, hence a differing name.
void appendName(QString &out, std::uint64_t pick)
{
    const Parts &p = parts();
    if (pick < p.latinCount) {
        const auto givenCount = std::uint64_t(p.given.size());
        out += p.given.at(qsizetype(pick % givenCount));
        pick /= givenCount;
        const std::uint64_t initial = pick % 27;
        pick /= 27;
        out += u' ';
        if (initial < 26) {
            out += QChar(char16_t(u'A' + initial));
            out += QLatin1String(". ");
        }
        out += p.family.at(qsizetype(pick));
        return;
    }
    // The Chinese names are numbered from zero again, after the Latin ones.
    pick -= p.latinCount;
    const auto familyCount = std::uint64_t(p.chineseFamily.size());
    const auto givenCount = std::uint64_t(p.chineseGiven.size());
    out += p.chineseFamily.at(qsizetype(pick % familyCount));
    pick /= familyCount;
    out += p.chineseGiven.at(qsizetype(pick % givenCount));
    pick /= givenCount;
    // This last digit runs from 0 to givenCount inclusive; the extra value stands for a name with
    // one given character and must not be used as an index.
    if (pick < givenCount)
        out += p.chineseGiven.at(qsizetype(pick));
}

// Name number `k` of the distinct ones, with its note when it has one.
QString distinctLine(const Scramble &names, std::uint64_t k, int noteEvery)
{
    QString line;
    appendName(line, names.at(k));
    // The note hangs on the name's number k, not on its place in the text, so a copy made from the
    // same k carries the same note. With noteEvery 1000 these are k = 999, 1999 and so on.
    if (noteEvery > 0 && k % std::uint64_t(noteEvery) == std::uint64_t(noteEvery) - 1) {
        line += QLatin1String(" | note:");
        const QString filler = QStringLiteral(" transferred from another school, see the file");
        while (line.size() < kLongLineLength)
            line += filler;
        line.truncate(kLongLineLength);
    }
    return line;
}

} // namespace

QString roster(int lines, RosterShape shape)
{
    if (lines <= 0)
        return QString();

    const Parts &p = parts();
    const auto total = std::uint64_t(lines);
    // Rounded down: 100 lines at 5 percent are 5 copies and 95 distinct names, while 10 lines have
    // no copy.
    const std::uint64_t copies = total * std::uint64_t(shape.copiesPercent) / 100;
    const std::uint64_t distinct = total - copies;
    Q_ASSERT(distinct <= p.latinCount + p.chineseCount);

    const Scramble names(p.latinCount + p.chineseCount, 0x9e3779b97f4a7c15ULL);
    // The product wraps modulo 2^64, which is well defined for unsigned numbers. This one permutes
    // places in the text, so its size is the line count, not the number of possible names.
    const Scramble order(total, 0x4e6f72766573ULL * 2654435761ULL + total);

    QString text;
    const std::uint64_t notes =
        shape.noteEvery > 0 ? total / std::uint64_t(shape.noteEvery) + 1 : 0;
    // An estimate that spares repeated regrowth of a large string; the text may still outgrow it.
    text.reserve(qsizetype(total) * 16 + qsizetype(notes) * kLongLineLength);
    for (std::uint64_t position = 0; position < total; ++position) {
        if (position > 0)
            text += u'\n';
        const std::uint64_t item = order.at(position);
        if (item < distinct) {
            text += distinctLine(names, item, shape.noteEvery);
        } else {
            const std::uint64_t copy = item - distinct;
            // Spreads the originals evenly over the distinct names: with 95 distinct and 5 copies,
            // copies 0 to 4 repeat names 0, 19, 38, 57 and 76. Without copies this branch is not
            // reached, so the division is never by zero.
            const QString original = distinctLine(names, copy * distinct / copies, shape.noteEvery);
            // Chinese characters have no case, so a copy of a Chinese name is identical to its
            // original.
            text += copy % 2 == 0 ? original.toUpper() : original.toLower();
        }
    }
    return text;
}

QString repeatsRoster(int lines)
{
    const QString names[2] = {QStringLiteral("Anna Li"), QStringLiteral("Ben Wang")};
    QString text;
    for (int i = 0; i < lines; ++i) {
        if (i > 0)
            text += u'\n';
        // An odd count ends on the first name, so that name has one line more than the other.
        text += names[i % 2];
    }
    return text;
}

QString longLineRoster(int lines, int length)
{
    QString text = roster(lines);
    // After the first kLongLinePlace line breaks.
    qsizetype at = 0;
    // Each round moves just past the next break, so two rounds end at the start of the third line.
    // A failed search gives -1, which the added 1 turns into 0.
    for (int breaks = 0; breaks < kLongLinePlace && at >= 0; ++breaks)
        at = text.indexOf(u'\n', at) + 1;
    if (at <= 0)
        at = text.size();
    QString line = QStringLiteral("Zoltan Lindqvist | note:");
    line.reserve(length + 1);
    const QString filler = QStringLiteral(" transferred from another school, see the file");
    while (line.size() < length)
        line += filler;
    // The filler overshoots, so the line is cut back to exactly `length` characters, its opening
    // included; the break added next is not part of that length.
    line.truncate(length);
    line += u'\n';
    text.insert(at, line);
    return text;
}

} // namespace bench
