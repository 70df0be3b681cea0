#include "sampleroster.h"

#include "rosternames.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

// Fixed arithmetic rather than <random> distributions, whose results differ
// between standard libraries.
class SplitMix
{
public:
    explicit SplitMix(std::uint64_t seed)
        : m_state(seed)
    {
    }
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    qsizetype below(qsizetype bound) { return qsizetype(next() % std::uint64_t(bound)); }

private:
    std::uint64_t m_state;
};

// "Yılmaz" and "mark" are this roster's own: they go back where they have
// always stood, so that the roster stays the text earlier timings were made with.
QStringList withEntry(QStringList list, qsizetype at, const QString &entry)
{
    list.insert(at, entry);
    return list;
}

const QStringList &familyNames()
{
    static const QStringList names = withEntry(rosterFamilyNames(), 14, QStringLiteral("Yılmaz"));
    return names;
}

const QStringList &familyEnds()
{
    static const QStringList parts = withEntry(rosterFamilyEnds(), 23, QStringLiteral("mark"));
    return parts;
}

QString latinName(SplitMix &rng)
{
    const QStringList &given = rosterGivenNames();
    const QStringList &real = familyNames();
    const QStringList &starts = rosterFamilyStarts();
    const QStringList &ends = familyEnds();

    QString name = given.at(rng.below(given.size()));
    name += u' ';
    const qsizetype initial = rng.below(27);
    if (initial < 26) {
        name += QChar(char16_t(u'A' + initial));
        name += QStringLiteral(". ");
    }
    const qsizetype family = rng.below(real.size() + starts.size() * ends.size());
    if (family < real.size()) {
        name += real.at(family);
    } else {
        const qsizetype made = family - real.size();
        name += starts.at(made / ends.size());
        name += ends.at(made % ends.size());
    }
    return name;
}

QString chineseName(SplitMix &rng)
{
    const QString &families = rosterChineseFamilies();
    const QString &givens = rosterChineseGivens();
    QString name = families.at(rng.below(families.size()));
    name += givens.at(rng.below(givens.size()));
    if (rng.below(4) != 0)
        name += givens.at(rng.below(givens.size()));
    return name;
}

} // namespace

QString sampleRosterText(int size)
{
    if (size <= 0)
        return {};

    SplitMix rng(0x4e6f7276ULL + std::uint64_t(size));
    const qsizetype copies = qsizetype(size) * 3 / 100;
    const qsizetype distinct = size - copies;

    // Every name, distinct ones first and then the copies, one after another.
    QString names;
    names.reserve(qsizetype(size) * 20);
    std::vector<std::pair<qsizetype, qsizetype>> spans; // start and length in names
    spans.reserve(size);
    // Hashes of the names folded to lower case, so that no two distinct names
    // are equal by case; a hash collision only skips a name.
    QSet<size_t> seen;
    seen.reserve(distinct);
    while (qsizetype(spans.size()) < distinct) {
        const QString name = rng.below(8) == 0 ? chineseName(rng) : latinName(rng);
        const size_t hash = qHash(name.toLower(), 0);
        if (seen.contains(hash))
            continue;
        seen.insert(hash);
        spans.emplace_back(names.size(), name.size());
        names += name;
    }

    // Chinese names have no case, so their second copies are exact ones.
    for (qsizetype k = 0; k < copies; ++k) {
        const auto [start, length] = spans[std::size_t(k * distinct / copies)];
        const QString name = names.mid(start, length);
        spans.emplace_back(names.size(), length);
        names += k % 2 == 0 ? name.toUpper() : name.toLower();
    }

    for (std::size_t i = spans.size() - 1; i > 0; --i)
        std::swap(spans[i], spans[std::size_t(rng.below(qsizetype(i) + 1))]);

    QString text;
    text.reserve(names.size() + size);
    for (const auto &[start, length] : spans) {
        text += QStringView(names).sliced(start, length);
        text += u'\n';
    }
    return text;
}
