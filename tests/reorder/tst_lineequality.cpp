#include "lineequality.h"

#include <QTest>

using reorder::CaseFold;
using reorder::LineSet;

class TestLineEquality : public QObject
{
    Q_OBJECT

private slots:
    // The fold takes a short cut for plain ASCII; it must agree with the
    // locale's own case mapping everywhere.
    void foldAgreesWithTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        const QStringList locales{"C", "en_US", "de_DE", "zh_CN", "tr_TR", "az_AZ", "lt_LT", "nl_NL"};
        for (const QString &locale : locales)
            QTest::newRow(qPrintable(locale)) << locale;
    }
    void foldAgreesWithTheLocale()
    {
        QFETCH(QString, locale);
        const QLocale where(locale);
        const CaseFold fold(where);
        const QStringList samples{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz",
                                  "Anna Li", "IVAN IJSSEL", "0-9 !?@[]`{}~", "",
                                  "İSTANBUL", "ıi Iİ", "ZOË", "Σίσυφος ΟΔΟΣ", "张三 Zhang", "STRAẞE"};
        for (const QString &sample : samples)
            QCOMPARE(fold(sample), where.toLower(sample));
    }

    void equalLines_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("equal");
        QTest::newRow("same") << "en_US" << "Anna" << "Anna" << true;
        QTest::newRow("other case") << "en_US" << "Anna" << "aNNA" << true;
        QTest::newRow("other length") << "en_US" << "Anna" << "Anna " << false;
        QTest::newRow("accents count") << "en_US" << "Zoe" << "Zoë" << false;
        QTest::newRow("English I and i") << "en_US" << "IVAN" << "ivan" << true;
        QTest::newRow("Turkish I and i") << "tr_TR" << "IVAN" << "ivan" << false;
        QTest::newRow("Turkish I and ı") << "tr_TR" << "IVAN" << "ıvan" << true;
        QTest::newRow("Turkish İ and i") << "tr_TR" << "İVAN" << "ivan" << true;
        QTest::newRow("English İ (one unit) and i") << "en_US" << "İ" << "i" << false;
        QTest::newRow("Chinese") << "zh_CN" << "张三" << "张三" << true;
    }
    void equalLines()
    {
        QFETCH(QString, locale);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, equal);
        LineSet set{QLocale(locale)};
        QVERIFY(set.insert(a));
        QCOMPARE(!set.insert(b), equal);
    }
};

QTEST_APPLESS_MAIN(TestLineEquality)
#include "tst_lineequality.moc"
