// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stylefixtures.h"

#include "style/stylefiles.h"
#include "style/stylereader.h"

#include <QFile>
#include <QTest>

using platform::parseStyleData;
using platform::readStyleFile;
using platform::unpackStyleFile;
using namespace stylefixtures;

namespace {

// Every role of every group, so that whatever a palette does not set shows.
QPalette magentaPalette()
{
    // Setting a role without naming a group sets it for Active, Inactive and Disabled together, so
    // one loop covers the whole palette.
    QPalette palette;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        // NoRole lies inside the enum's range, below NColorRoles, but stands for no real colour,
        // so the loop steps over it.
        if (role != QPalette::NoRole)
            palette.setColor(QPalette::ColorRole(role), QColor(255, 0, 255));
    }
    return palette;
}

} // namespace

// Tests the reader at its separate entry points: unpackStyleFile turns a packed file into style
// text, parseStyleData takes the text alone, and readStyleFile goes from packed bytes to a
// finished style. All three return an empty optional on failure. The last two tests run the same
// functions on the style the program itself carries.
class TestStyleReader : public QObject
{
    Q_OBJECT

private slots:
    void readsAWholeStyle()
    {
        const QByteArray data = "# Harbour, for the test\r\n"
                                "\r\n"
                                "[Style]\r\n"
                                "  Name =  Harbour \xc3\x91 \xe6\x9c\x88  \r\n"
                                "; palette next\r\n"
                                "[Palette]\r\n"
                                "Window = #c0c8d0\r\n"
                                "Text = #102030\r\n"
                                "Disabled.Text = #808890\r\n"
                                "Highlight = steelblue\r\n"
                                "[StyleSheet]\r\n"
                                "# not a comment here\r\n"
                                "[Style]\r\n"
                                "Name = Other\r\n"
                                "QLabel { color: #102030; }";
        const std::optional<platform::Style> style = readStyleFile(styleFile(data));
        QVERIFY(style);
        // The spaces around the value are trimmed while those inside stay, and the bytes are
        // decoded as UTF-8: c3 91 becomes U+00D1 and e6 9c 88 becomes U+6708.
        QCOMPARE(style->name, QStringLiteral("Harbour \u00d1 \u6708"));
        // Everything after the [StyleSheet] line belongs to the sheet, byte for byte with its
        // CRLFs. Were its [Style] line taken as a section, the text would fail for having a
        // section twice.
        QCOMPARE(
            style->styleSheet,
            QStringLiteral(
                "# not a comment here\r\n[Style]\r\nName = Other\r\nQLabel { color: #102030; }"));
        // A key without a group, such as Window, reaches all three groups.
        for (QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            QCOMPARE(style->palette.color(group, QPalette::Window), QColor(0xc0, 0xc8, 0xd0));
        QCOMPARE(style->palette.color(QPalette::Active, QPalette::Text), QColor(0x10, 0x20, 0x30));
        QCOMPARE(style->palette.color(QPalette::Inactive, QPalette::Text),
                 QColor(0x10, 0x20, 0x30));
        // Disabled.Text replaces the plain Text colour in its own group only; Active and Inactive
        // keep #102030.
        QCOMPARE(style->palette.color(QPalette::Disabled, QPalette::Text),
                 QColor(0x80, 0x88, 0x90));
        QCOMPARE(style->palette.color(QPalette::Highlight), QColor(70, 130, 180));

        // What the style leaves out is taken from the palette it is laid on.
        const QPalette resolved = style->palette.resolve(magentaPalette());
        // Base does not appear in the data, so its resolve bit must stay clear. A reader that
        // filled in a default colour would hide the magenta here.
        QCOMPARE(resolved.color(QPalette::Base), QColor(255, 0, 255));
        QCOMPARE(resolved.color(QPalette::Window), QColor(0xc0, 0xc8, 0xd0));
    }

    void acceptsSmallStyles_data()
    {
        // Column names and types have to match the QFETCH lines of the test function, which runs
        // once for each row.
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("styleSheet");

        QTest::newRow("name only") << QByteArray("[Style]\nName=Plain") << "Plain"
                                   << "";
        QTest::newRow("empty style sheet")
            << QByteArray("[Style]\nName=Plain\n[StyleSheet]\n") << "Plain"
            << "";
        // [Style] and [Palette] may come in either order, but the sheet has to be last because it
        // takes all the text that follows it.
        QTest::newRow("sections the other way round")
            << QByteArray("[Palette]\nBase=#fff\n[Style]\nName=Turned\n[StyleSheet]\nQWidget {}\n")
            << "Turned"
            << "QWidget {}\n";
        QTest::newRow("byte order mark")
            << QByteArray("\xef\xbb\xbf[Style]\nName=Marked\n") << "Marked"
            << "";
        // With eight digits the first pair is the alpha, so #80ffffff is white at alpha 128.
        QTest::newRow("colour with alpha")
            << QByteArray("[Style]\nName=Glass\n[Palette]\nBase=#80ffffff\n") << "Glass"
            << "";
    }
    void acceptsSmallStyles()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, name);
        QFETCH(QString, styleSheet);
        const std::optional<platform::Style> style = parseStyleData(data);
        QVERIFY(style);
        QCOMPARE(style->name, name);
        QCOMPARE(style->styleSheet, styleSheet);
    }

    void rejectsMalformedData_data()
    {
        QTest::addColumn<QByteArray>("data");

        // Apart from the empty and comment-only rows, each text is close to a valid style, so that
        // the fault named by the row is what gets it refused.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("only comments") << QByteArray("# Name = A\n; [Style]\n");
        QTest::newRow("no name") << QByteArray("[Style]\n[Palette]\nBase = #ffffff\n");
        QTest::newRow("empty name") << QByteArray("[Style]\nName =   \n");
        QTest::newRow("two names") << QByteArray("[Style]\nName = A\nName = B\n");
        QTest::newRow("unknown key") << QByteArray("[Style]\nName = A\nAuthor = B\n");
        QTest::newRow("key before any section") << QByteArray("Name = A\n[Style]\nName = A\n");
        QTest::newRow("unknown section") << QByteArray("[Style]\nName = A\n[Fonts]\n");
        QTest::newRow("section twice") << QByteArray("[Style]\nName = A\n[Palette]\n[Palette]\n");
        QTest::newRow("section name in lower case") << QByteArray("[style]\nName = A\n");
        QTest::newRow("unclosed section") << QByteArray("[Style\nName = A\n");
        QTest::newRow("line without =") << QByteArray("[Style]\nName A\n");
        QTest::newRow("unknown role")
            << QByteArray("[Style]\nName = A\n[Palette]\nWindows = #ffffff\n");
        QTest::newRow("role NoRole")
            << QByteArray("[Style]\nName = A\n[Palette]\nNoRole = #ffffff\n");
        // NColorRoles is an enumerator of QPalette::ColorRole as well, though it is only a count.
        // Finding a key among the enum's names is therefore not enough to accept it.
        QTest::newRow("role count")
            << QByteArray("[Style]\nName = A\n[Palette]\nNColorRoles = #ffffff\n");
        // 10 is the numeric value of QPalette::Window; roles are accepted by name only.
        QTest::newRow("role as a number")
            << QByteArray("[Style]\nName = A\n[Palette]\n10 = #ffffff\n");
        // Current and All are real QPalette::ColorGroup names, but neither is one of the three
        // groups a style may set.
        QTest::newRow("group Current")
            << QByteArray("[Style]\nName = A\n[Palette]\nCurrent.Text = #000000\n");
        QTest::newRow("group All")
            << QByteArray("[Style]\nName = A\n[Palette]\nAll.Text = #000000\n");
        QTest::newRow("group without a role")
            << QByteArray("[Style]\nName = A\n[Palette]\nDisabled. = #000000\n");
        QTest::newRow("two groups")
            << QByteArray("[Style]\nName = A\n[Palette]\nActive.Disabled.Text = #000\n");
        // Five digits fit none of the # forms QColor knows, which have 3, 6, 8, 9 or 12.
        QTest::newRow("bad colour")
            << QByteArray("[Style]\nName = A\n[Palette]\nWindow = #12345\n");
        QTest::newRow("no colour") << QByteArray("[Style]\nName = A\n[Palette]\nWindow =\n");
        QTest::newRow("not UTF-8") << QByteArray("[Style]\nName = \xff\xfe\n");
        // The length is given because the constructor would otherwise stop at the NUL and leave a
        // valid style named A. It counts 8 bytes for the first line, 8 for "Name = A", then the
        // NUL, B and the newline: 19.
        QTest::newRow("NUL byte") << QByteArray("[Style]\nName = A\0B\n", 19);
        QTest::newRow("name only inside the sheet")
            << QByteArray("[StyleSheet]\n[Style]\nName = A\n");
        // One byte past the limit; readsDataExactlyAtTheCap holds the other side of the boundary.
        QTest::newRow("over the cap")
            << styleDataOfSize("A", qsizetype(platform::kMaxStyleDataBytes) + 1);
    }
    void rejectsMalformedData()
    {
        QFETCH(QByteArray, data);
        QVERIFY(!parseStyleData(data));
    }

    // The shared rows must supply a QByteArray column "file" and a bool column "badStream".
    void rejectsBrokenFiles_data() { addBrokenFileRows(); }
    void rejectsBrokenFiles()
    {
        QFETCH(QByteArray, file);
        // Set for rows where unpacking itself has to fail. For the others only readStyleFile is
        // required to refuse the file, so the fault may lie in the unpacked text.
        QFETCH(bool, badStream);
        if (badStream)
            QVERIFY(!unpackStyleFile(file));
        QVERIFY(!readStyleFile(file));
    }

    void readsDataExactlyAtTheCap()
    {
        const QByteArray data = styleDataOfSize("Edge", qsizetype(platform::kMaxStyleDataBytes));
        // The cap is inclusive and applies to the unpacked size, so both unpacking and parsing
        // must let this length through.
        const std::optional<QByteArray> unpacked = unpackStyleFile(styleFile(data));
        QVERIFY(unpacked);
        QCOMPARE(*unpacked, data);
        const std::optional<platform::Style> style = readStyleFile(styleFile(data));
        QVERIFY(style);
        QCOMPARE(style->name, QStringLiteral("Edge"));
    }

    void unpacksAnyLevelOfCompression_data()
    {
        QTest::addColumn<int>("level");
        // Level 0 wraps the bytes without compressing them. The second byte of the zlib header
        // also varies with the level, so the reader cannot insist on the one the packer writes.
        QTest::newRow("stored") << 0;
        QTest::newRow("fastest") << 1;
        QTest::newRow("best") << 9;
    }
    void unpacksAnyLevelOfCompression()
    {
        QFETCH(int, level);
        const QByteArray data = styleData("Levels");
        const std::optional<QByteArray> unpacked =
            unpackStyleFile(kHeader + zlibStream(data, level));
        QVERIFY(unpacked);
        QCOMPARE(*unpacked, data);
    }

    // The packer's output as the program carries it.
    void builtInLunaIsPackedFromItsSource()
    {
        // Found the way the program finds it: the Qt resource :/VCLSTYLE/LUNA,
        // or on Windows the executable's resource LUNA of type VCLSTYLE.
        const std::vector<platform::StyleFile> files = platform::programStyleFiles();
        // Must come before front(), which is undefined on an empty vector; a failed QCOMPARE
        // returns from the test.
        QCOMPARE(files.size(), std::size_t(1));
        QVERIFY2(files.front().unreadable.isEmpty(), qPrintable(files.front().unreadable));
        const QByteArray file = files.front().bytes;
        QVERIFY(file.startsWith("VCL_STYLE 2.0"));
        // zlib header of a 32 KiB window at the best compression level.
        QCOMPARE(quint8(file.at(13)), quint8(0x78));
        // The signature fills bytes 0 to 12, so the zlib stream starts at 13. The top two bits of
        // 0xda are both set, which marks the highest level, and 0x78da is 30938, a multiple of 31
        // as zlib requires.
        QCOMPARE(quint8(file.at(14)), quint8(0xda));

        QFile source(QStringLiteral(NORVESSA_LUNA_SOURCE));
        // Opened without the Text flag so that line endings are not translated and the comparison
        // below is byte for byte.
        QVERIFY(source.open(QIODevice::ReadOnly));
        const std::optional<QByteArray> unpacked = unpackStyleFile(file);
        QVERIFY(unpacked);
        QCOMPARE(*unpacked, source.readAll());

        const std::optional<platform::Style> style = readStyleFile(file);
        QVERIFY(style);
        QCOMPARE(style->name, QStringLiteral("Luna"));
        QVERIFY(!style->styleSheet.trimmed().isEmpty());
    }

    void lunaIsCompleteAndLeavesFontsAlone()
    {
        const std::vector<platform::StyleFile> files = platform::programStyleFiles();
        QCOMPARE(files.size(), std::size_t(1));
        const std::optional<platform::Style> style = readStyleFile(files.front().bytes);
        QVERIFY(style);

        // The window's font must survive the style.
        QVERIFY2(!style->styleSheet.contains(QStringLiteral("font"), Qt::CaseInsensitive),
                 "the Luna style sheet mentions a font");

        // Every role in every group is Luna's own, whatever the base style.
        const QPalette resolved = style->palette.resolve(magentaPalette());
        // Magenta works as a marker for roles left unset, so Luna itself must not use pure magenta
        // in any role.
        for (QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                if (role == QPalette::NoRole)
                    continue;
                // The message gives enum values: "role 9 of group 0" means Base in the Active
                // group.
                QVERIFY2(
                    resolved.color(group, QPalette::ColorRole(role)) != QColor(255, 0, 255),
                    qPrintable(
                        QStringLiteral("role %1 of group %2 is not set").arg(role).arg(group)));
            }
        }
        // The window's background is the button face.
        QCOMPARE(style->palette.color(QPalette::Window), style->palette.color(QPalette::Button));
    }
};

// Generates main(), which runs the private slots as tests and uses those ending in _data to fill
// their tables. The .moc include has to follow because the Q_OBJECT class is defined in this
// source file, not in a header.
QTEST_MAIN(TestStyleReader)
#include "tst_stylereader.moc"
