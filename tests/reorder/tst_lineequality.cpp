// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "casing/localecase.h"
#include "collidingnames.h"
#include "inlinechain.h"
#include "lineequality.h"

#include <QSet>
#include <QTest>

using reorder::CaseFold;
using reorder::LineSet;

namespace {

// A roster of this size fills a set reserved for it to half its buckets,
// 4096; names sharing their low 10 hash bits then fall into 4 runs.
constexpr int kRosterSize = 2048;
constexpr int kSharedBits = 10;

// Distinct names spread over a hash table take about one comparison each
// (1.5 on average at half load with linear probing); crowded ones take
// hundreds.
constexpr qsizetype kComparisonsPerName = 4;

// A table keyed by the unseeded hash of a name, with the table's own seed
// laid on top afterwards: what a set that leaves the process's seed out of
// the name's hash does.
qsizetype g_unseededComparisons = 0;
struct UnseededKey
{
    QString name;
    friend bool operator==(const UnseededKey &a, const UnseededKey &b)
    {
        ++g_unseededComparisons;
        return a.name == b.name;
    }
    friend size_t qHash(const UnseededKey &key, size_t seed) noexcept
    {
        return collidingnames::unseededHash(key.name) ^ seed;
    }
};

} // namespace

class TestLineEquality : public QObject
{
    Q_OBJECT

private slots:
    // The fold takes short cuts for plain ASCII and for names without a
    // cased letter; it must agree with the locale's own case mapping
    // everywhere, Turkish and Lithuanian rules included.
    void foldAgreesWithTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        const QStringList locales{"C",     "en_US", "de_DE", "zh_CN",
                                  "tr_TR", "az_AZ", "lt_LT", "nl_NL"};
        for (const QString &locale : locales)
            QTest::newRow(qPrintable(locale)) << locale;
    }
    void foldAgreesWithTheLocale()
    {
        QFETCH(QString, locale);
        const QLocale where(locale);
        const CaseFold fold(where, platform::lowerUnderLocale);
        const QStringList samples{"ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                  "abcdefghijklmnopqrstuvwxyz",
                                  "Anna Li",
                                  "IVAN IJSSEL",
                                  "0-9 !?@[]`{}~",
                                  "",
                                  "İSTANBUL",
                                  "ıi Iİ",
                                  "ZOË",
                                  "Σίσυφος ΟΔΟΣ",
                                  "张三 Zhang",
                                  "STRAẞE",
                                  "张三",
                                  "李四 王五·欧阳",
                                  "\u0307",
                                  "i\u0307",
                                  "张\u0307",
                                  "I\u0307",
                                  "J\u0301",
                                  "Į\u0301",
                                  "Ì",
                                  "ΣΑΣ",
                                  "ǅ",
                                  "\U00010400\U00010428",
                                  "\U00020000\U0001F600",
                                  "Ꭰ",
                                  "ＡＢＣ",
                                  "İ",
                                  "张İ",
                                  "Ⅻ ⓐ",
                                  "ŁUCJA ŽEMAITĖ Müller",
                                  "ÀÉÎÕÜŸ ĲÆØ",
                                  "ÌÍĨĮ Ìi"};
        for (const QString &sample : samples)
            QCOMPARE(fold(sample), platform::lowerUnderLocale(where, sample));
        // Every character of the basic plane on its own, so that each one the
        // fold takes for caseless is held to the locale's lower case.
        for (char32_t c = 1; c <= 0xFFFF; ++c) {
            if (QChar::isSurrogate(c))
                continue;
            const QString one{QChar(char16_t(c))};
            if (fold(one) != platform::lowerUnderLocale(where, one))
                QFAIL(qPrintable(QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0'))));
        }
    }

    void equalLines_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("equal");
        QTest::newRow("same") << "en_US"
                              << "Anna"
                              << "Anna" << true;
        QTest::newRow("other case") << "en_US"
                                    << "Anna"
                                    << "aNNA" << true;
        QTest::newRow("other length") << "en_US"
                                      << "Anna"
                                      << "Anna " << false;
        QTest::newRow("accents count") << "en_US"
                                       << "Zoe"
                                       << "Zoë" << false;
        QTest::newRow("English I and i") << "en_US"
                                         << "IVAN"
                                         << "ivan" << true;
        QTest::newRow("English I and ı") << "en_US"
                                         << "IVAN"
                                         << "ıvan" << false;
        QTest::newRow("Turkish I and i") << "tr_TR"
                                         << "IVAN"
                                         << "ivan" << false;
        QTest::newRow("Turkish I and ı") << "tr_TR"
                                         << "IVAN"
                                         << "ıvan" << true;
        QTest::newRow("Turkish İ and i") << "tr_TR"
                                         << "İVAN"
                                         << "ivan" << true;
#ifdef Q_OS_WIN
        // Outside Turkish, Windows lower-cases "İ" to a plain "i"; ICU keeps
        // its dot as a combining mark, two units.
        QTest::newRow("English İ (one unit) and i") << "en_US"
                                                    << "İ"
                                                    << "i" << true;
#else
        QTest::newRow("English İ (one unit) and i") << "en_US"
                                                    << "İ"
                                                    << "i" << false;
#endif
        QTest::newRow("Chinese") << "zh_CN"
                                 << "张三"
                                 << "张三" << true;
        // Three bytes of UTF-8 and one: equal in UTF-16 length and fold.
        QTest::newRow("Kelvin sign and k") << "en_US"
                                           << "\u212Aim"
                                           << "kim" << true;
    }
    // Lines in UTF-16, in UTF-8 as a text box keeps them, or one of each:
    // the same lines are equal either way.
    void equalLines()
    {
        QFETCH(QString, locale);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, equal);
        const QByteArray aUtf8 = a.toUtf8();
        const QByteArray bUtf8 = b.toUtf8();
        const QList<std::pair<QAnyStringView, QAnyStringView>> encodings{
            {a, b}, {QUtf8StringView(aUtf8), QUtf8StringView(bUtf8)}, {a, QUtf8StringView(bUtf8)}};
        for (const auto &[first, second] : encodings) {
            LineSet set{testsupport::programFold(QLocale(locale))};
            QVERIFY(set.insert(first));
            QCOMPARE(!set.insert(second), equal);
        }
    }

    // The fixture must be hostile: the colliding names crowd a table whose
    // key hash leaves the seed out, whatever seed the process drew.
    void collidingNamesCrowdAnUnseededTable_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::newRow("short names") << QStringLiteral("n");
        QTest::newRow("long names") << QStringLiteral("family name ");
    }
    void collidingNamesCrowdAnUnseededTable()
    {
        QFETCH(QString, prefix);
        const QStringList names = collidingnames::collidingNames(kRosterSize, kSharedBits, prefix);
        QSet<UnseededKey> table;
        table.reserve(names.size());
        g_unseededComparisons = 0;
        for (const QString &name : names)
            table.insert(UnseededKey{name});
        QCOMPARE(table.size(), names.size());
        QVERIFY2(g_unseededComparisons > 50 * kComparisonsPerName * names.size(),
                 qPrintable(QStringLiteral("only %1 comparisons").arg(g_unseededComparisons)));
    }

    // Names chosen against a hash anyone can compute spread over the set like
    // any others, because the set's hash depends on the process's seed.
    void comparisonsStayLinear_data()
    {
        QTest::addColumn<QStringList>("names");
        const QString longPrefix = QStringLiteral("family name ");
        QTest::newRow("ordinary short names") << collidingnames::ordinaryNames(kRosterSize);
        QTest::newRow("ordinary long names")
            << collidingnames::ordinaryNames(kRosterSize, longPrefix);
        QTest::newRow("short names sharing low bits of an unseeded hash")
            << collidingnames::collidingNames(kRosterSize, kSharedBits);
        QTest::newRow("long names sharing low bits of an unseeded hash")
            << collidingnames::collidingNames(kRosterSize, kSharedBits, longPrefix);
    }
    void comparisonsStayLinear()
    {
        QFETCH(QStringList, names);
        LineSet set(testsupport::programFold(QLocale(QLocale::English, QLocale::UnitedStates)),
                    names.size());
        for (const QString &name : std::as_const(names))
            QVERIFY(set.insert(name));
        // Every one again: each is refused after a comparison with itself.
        for (const QString &name : std::as_const(names))
            QVERIFY(!set.insert(name));
        QVERIFY2(set.comparisons() <= 2 * kComparisonsPerName * names.size(),
                 qPrintable(QStringLiteral("%1 comparisons for %2 names, twice each")
                                .arg(set.comparisons())
                                .arg(names.size())));
    }
};

QTEST_APPLESS_MAIN(TestLineEquality)
#include "tst_lineequality.moc"
