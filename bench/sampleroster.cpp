#include "sampleroster.h"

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

const QStringList &givenNames()
{
    static const QStringList names{
        "Anna",   "Ben",     "Clara",  "David",  "Elena",   "Felix",  "Greta",    "Hugo",
        "Ida",    "Jonas",   "Kira",   "Lukas",  "Mia",     "Noah",   "Olga",     "Pavel",
        "Quinn",  "Rosa",    "Sven",   "Tara",   "Umar",    "Vera",   "Wim",      "Xenia",
        "Yara",   "Zoltan",  "Agnes",  "Bruno",  "Chloé",   "Dmitri", "Eva",      "Frida",
        "Gustav", "Hanna",   "Igor",   "José",   "Karin",   "Lars",   "Marta",    "Nils",
        "Oskar",  "Petra",   "Rafael", "Sofia",  "Tomás",   "Ulla",   "Viktor",   "Wanda",
        "Yusuf",  "Zoë",     "Amir",   "Beatriz", "Carlos", "Dagmar", "Emil",     "Fatima",
        "Gabriel", "Helena", "Ingrid", "Jakub",  "Łucja",   "Leon",   "Magnus",   "Nadia",
        "Ole",    "Paula",   "Renée",  "Samuel", "Theo",    "Ursula", "Valentin", "Wei",
        "Ahmed",  "Björn",   "Camille", "Dario", "Esther",  "Filip",  "Gisela",   "Henrik",
    };
    return names;
}

// Real family names, then made-up ones built from syllables so that a million
// lines can still be told apart.
const QStringList &familyNames()
{
    static const QStringList names{
        "Li",     "Wang",   "Chen",   "Kim",    "Nguyen", "Müller", "García", "Smith",
        "Novák",  "Rossi",  "Dubois", "Silva",  "Kowalski", "Jensen", "Yılmaz", "Ivanova",
        "Park",   "Khan",   "Santos", "Fischer", "Moreau", "Costa", "Horvat", "Nagy",
    };
    return names;
}

const QStringList &familyStarts()
{
    static const QStringList parts{
        "Lind", "Berg", "Hol",  "Kar",  "Mar",  "Sand", "Ström", "Wal",  "Fal",  "Gran",
        "Hed",  "Jor",  "Kvar", "Lund", "Mor",  "Nor",  "Ost",   "Pal",  "Ros",  "Sol",
        "Tor",  "Val",  "Ald",  "Bran", "Cor",  "Dal",  "Eng",   "Fern", "Gol",  "Har",
        "Ives", "Kes",  "Lom",  "Mell", "Nov",  "Ors",  "Pet",   "Ran",  "Sever", "Tam",
    };
    return parts;
}

const QStringList &familyEnds()
{
    static const QStringList parts{
        "qvist", "ström", "berg",  "son",   "sen",  "man",   "ova",  "ić",
        "ez",    "ski",   "er",    "ini",   "etti", "ov",    "ard",  "ley",
        "ton",   "well",  "ford",  "stad",  "holm", "gren",  "dahl", "mark",
        "ello",  "ano",   "escu",  "enko",  "ak",   "ády",   "ille", "eau",
    };
    return parts;
}

const QString &chineseFamilies()
{
    static const QString chars = QStringLiteral(
        "王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶程苏魏吕丁任沈姚卢姜崔钟谭陆汪范金石廖贾夏韦方白邹孟熊秦邱江尹薛段雷侯龙史陶黎贺顾毛郝龚邵万钱严武戴莫孔向汤");
    return chars;
}

const QString &chineseGivens()
{
    static const QString chars = QStringLiteral(
        "伟芳娜敏静丽强磊军洋勇艳杰娟涛明超秀霞平刚桂英华玉兰萍红建文辉力鹏飞斌宇浩凯健俊帆帅旭宁琳雪梅晨晓欣怡佳慧颖婷悦子涵思雨萱可馨宏志海波峰亮博瑞泽轩然嘉诚安远心梓睿一乐昊天");
    return chars;
}

QString latinName(SplitMix &rng)
{
    const QStringList &given = givenNames();
    const QStringList &real = familyNames();
    const QStringList &starts = familyStarts();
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
    const QString &families = chineseFamilies();
    const QString &givens = chineseGivens();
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
