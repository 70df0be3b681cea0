// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "inlinechain.h"
#include "literalreference.h"
#include "stringlinelist.h"

#include <QRandomGenerator>
#include <QTest>

using testsupport::StringLineList;

namespace {

// Few distinct names, so that duplicates (in any letter case) and blank
// lines are common and the passes have to put lines off.
QStringList randomRoster(QRandomGenerator &rng, int size)
{
    // "ivan" and "IVAN" are one name in English but two in Turkish, so the locale changes the
    // result. The line holding a space is a name; the empty one is blank.
    static const QStringList pool{"anna", "ANNA", "Anna", "bo", "Bo",  "ivan", "IVAN", "Iİıi",
                                  "张三", "李四", "",     " ",  "zoë", "ZOË",  "x"};
    QStringList roster;
    for (int i = 0; i < size; ++i)
        roster << pool.at(rng.bounded(int(pool.size())));
    return roster;
}

} // namespace

// Compares the chain with a line-by-line reference on random rosters, then checks separately that
// no line is lost or invented.
class TestReorderReference : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void matchesTheLineByLineReference_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("rosters");
        // Fixed seeds make a run repeatable: a roster that fails comes up again in the next run.
        QTest::newRow("English") << "en_US" << 1u << 300;
        QTest::newRow("Turkish") << "tr_TR" << 2u << 300;
        QTest::newRow("Chinese") << "zh_CN" << 3u << 300;
    }
    void matchesTheLineByLineReference()
    {
        QFETCH(QString, locale);
        QFETCH(quint32, seed);
        QFETCH(int, rosters);

        QLocale::setDefault(QLocale(locale));
        QRandomGenerator rng(seed);
        for (int r = 0; r < rosters; ++r) {
            // The upper bound is excluded: rosters have 0 to 79 lines and the target starts with 0
            // to 2. Both draw on the same generator, so an added or removed draw changes all the
            // rosters after it.
            const QStringList roster = randomRoster(rng, rng.bounded(0, 80));
            const QStringList alreadyThere = randomRoster(rng, rng.bounded(0, 3));

            StringLineList fastSource(roster), fastTarget(alreadyThere);
            const testsupport::ChainReport fast = testsupport::runChain(fastSource, fastTarget);

            // A chain takes lines out of its source and adds to its target, so the reference needs
            // fresh copies of both.
            StringLineList refSource(roster), refTarget(alreadyThere);
            const literal::Chain ref = literal::chain(refSource, refTarget);

            const QByteArray where = "roster: " + roster.join(u'|').toUtf8();
            QVERIFY2(fastTarget.lines() == refTarget.lines(), where);
            QVERIFY2(fastSource.lines() == refSource.lines(), where);
            // Equal final lists could still come from different passes; the counts compare the
            // target's size pass by pass.
            QVERIFY2(fast.counts == ref.counts, where);
            QCOMPARE(fast.passes, ref.passes);
        }
    }

    void neverLosesALine()
    {
        QRandomGenerator rng(7);
        for (int r = 0; r < 200; ++r) {
            const QStringList roster = randomRoster(rng, rng.bounded(0, 200));
            StringLineList source(roster), target;
            testsupport::runChain(source, target);
            QStringList arrived = target.lines() + source.lines();
            // Blank lines are never moved; all of them stay in the source.
            QStringList sent = roster;
            // Sorting both sides drops the order but keeps the number of copies, so a lost or
            // doubled duplicate shows up too.
            std::sort(arrived.begin(), arrived.end());
            std::sort(sent.begin(), sent.end());
            QCOMPARE(arrived, sent);
        }
    }
};

QTEST_APPLESS_MAIN(TestReorderReference)
#include "tst_reorderreference.moc"
