// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility/textchangelisteners.h"
#include "controltexts.h"
#include "memobox.h"
#include "memolinelist.h"
#include "shownform.h"
#include "sourcelines.h"

#ifndef Q_OS_WIN
#include "atspilistener.h"
#endif

#include <QAccessible>
#include <QHash>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

#include <memory>

namespace {

// Turns accessibility on as a screen reader's arrival does. Only a platform
// with a screen-reader bridge turns it on; the run under the AT-SPI bus
// (NORVESSA_ATSPI=1) must get there.
bool accessibilityComesOn()
{
    // A platform without a bridge is waited for once.
    static bool noBridge = false;
    QAccessible::setActive(true);
    if (!noBridge)
        noBridge = !QTest::qWaitFor([] { return QAccessible::isActive(); }, 3000);
    return !noBridge;
}

bool underAtspiBus()
{
    return !qEnvironmentVariableIsEmpty("NORVESSA_ATSPI");
}

// Every event raised while it lives, in order, by the object that raised it.
class EventRecorder
{
public:
    struct Told
    {
        QObject *object;
        QAccessible::Event type;
        QString text;
        // A change of text: where, what went and what came.
        int position = -1;
        QString removed;
        QString inserted;
    };
    EventRecorder()
    {
        s_told.clear();
        QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
            QString text;
            if ((event->type() == QAccessible::NameChanged
                 || event->type() == QAccessible::ObjectShow)
                && event->object())
                text =
                    QAccessible::queryAccessibleInterface(event->object())->text(QAccessible::Name);
            Told told{event->object(), event->type(), text, -1, {}, {}};
            if (event->type() == QAccessible::TextInserted) {
                const auto *change = static_cast<QAccessibleTextInsertEvent *>(event);
                told.position = change->changePosition();
                told.inserted = change->textInserted();
            } else if (event->type() == QAccessible::TextRemoved) {
                const auto *change = static_cast<QAccessibleTextRemoveEvent *>(event);
                told.position = change->changePosition();
                told.removed = change->textRemoved();
            } else if (event->type() == QAccessible::TextUpdated) {
                const auto *change = static_cast<QAccessibleTextUpdateEvent *>(event);
                told.position = change->changePosition();
                told.removed = change->textRemoved();
                told.inserted = change->textInserted();
            }
            s_told.append(told);
        });
    }
    ~EventRecorder() { QAccessible::installUpdateHandler(nullptr); }
    static const QList<Told> &told() { return s_told; }

private:
    static inline QList<Told> s_told;
};

bool isTextChange(QAccessible::Event type)
{
    return type == QAccessible::TextInserted || type == QAccessible::TextRemoved
        || type == QAccessible::TextUpdated;
}

// The passes a chain over these lines makes, as the window plans them.
int passesOf(const QByteArray &roster)
{
    reorder::SourceLines lines = reorder::SourceLines::ofText(roster);
    for (int passes = 1;; ++passes) {
        const reorder::PassPlan plan = lines.planPass();
        if (!reorder::continuesChain(plan))
            return passes;
        lines = std::move(lines).afterPass(plan);
    }
}

} // namespace

// Screen readers name the controls through QAccessible; every control that
// takes input needs a name and a description in the program's language.
class TestAccessibility : public QObject
{
    Q_OBJECT

    // Under the accessibility bus the boxes tell their writes only while a
    // screen reader listens for changes of text: a client listens as one
    // does, throughout but where a test says otherwise.
    bool screenReaderListens(bool listens)
    {
#ifdef Q_OS_WIN
        return !listens;
#else
        const auto listened = [] { return platform::textChangesListenedFor(); };
        const auto notListened = [] { return !platform::textChangesListenedFor(); };
        m_screenReader.reset();
        if (!QTest::qWaitFor(notListened, 10'000) || !listens)
            return !listens;
        m_screenReader = std::make_unique<AtspiListener>(
            QStringList{"object:text-changed:insert", "object:text-changed:delete"});
        return m_screenReader->isListening() && QTest::qWaitFor(listened, 10'000);
#endif
    }
#ifndef Q_OS_WIN
    std::unique_ptr<AtspiListener> m_screenReader;
#endif

private slots:
    void init()
    {
#ifndef Q_OS_WIN
        if (underAtspiBus() && !m_screenReader) {
            QVERIFY2(accessibilityComesOn(), "accessibility did not come on");
            QVERIFY2(screenReaderListens(true), "no screen reader listens for changes of text");
        }
#endif
    }

    void controlsHaveChineseNamesAndDescriptions_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        for (const ControlText &entry : kControlTexts)
            QTest::newRow(entry.row)
                << QString::fromLatin1(entry.control) << QString::fromUtf8(entry.text);
    }
    void controlsHaveChineseNamesAndDescriptions()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);

        ShownForm shown;
        QWidget *widget = shown.form()->findChild<QWidget *>(control);
        QVERIFY(widget);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), name);
        const QString description = iface->text(QAccessible::Description);
        QVERIFY(!description.isEmpty());
        const bool chinese = std::any_of(description.cbegin(), description.cend(),
                                         [](QChar c) { return c.script() == QChar::Script_Han; });
        QVERIFY2(chinese, qPrintable(description));
    }

    // The main window reaches screen readers as a window with its title,
    // which they announce as a frame when it comes up.
    void theMainWindowIsAWindow()
    {
        ShownForm shown;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(shown.form());
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Window);
        QCOMPARE(iface->text(QAccessible::Name), shown.form()->windowTitle());
        QVERIFY(!iface->text(QAccessible::Name).isEmpty());
        // Its controls are still its children.
        auto *memo = shown.form()->findChild<MemoBox *>("Memo1");
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(memo);
        QAccessibleInterface *ancestor = box;
        while (ancestor && ancestor != iface)
            ancestor = ancestor->parent();
        QCOMPARE(ancestor, iface);
    }

    // When the last pass of a chain has been written, screen readers are told
    // the status bar's text once, as a notification they speak wherever the
    // focus is: not the names, and not the count of every pass.
    void theChainsEndIsAnnouncedOnce_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("presses");
        QTest::newRow("10 names") << 10 << 1;
        QTest::newRow("1000 names") << 1000 << 1;
        QTest::newRow("1000 names, Generate pressed twice") << 1000 << 2;
    }
    void theChainsEndIsAnnouncedOnce()
    {
        QFETCH(int, lines);
        QFETCH(int, presses);
        QStringList roster;
        for (int i = 0; i < lines; ++i)
            roster << QStringLiteral("名%1").arg(i);
        ShownForm shown;
        auto *source = shown.form()->findChild<MemoBox *>("Memo1");
        auto *status = shown.form()->findChild<QStatusBar *>("StatusBar1");
        source->setPlainText(roster.join(u'\n'));

        const EventRecorder recorder;
        if (!accessibilityComesOn()) {
            QVERIFY2(qEnvironmentVariableIsEmpty("NORVESSA_ATSPI"),
                     "accessibility did not come on");
            QSKIP("no screen-reader bridge on this platform; run under the AT-SPI bus");
        }
        qsizetype lastCountShown = -1;
        connect(status, &QStatusBar::messageChanged, this,
                [&] { lastCountShown = recorder.told().size(); });
        for (int i = 0; i < presses; ++i)
            QTest::mouseClick(shown.form()->findChild<QPushButton *>("Button4"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(shown.threads()->runningThreads() == 0 && !source->isReadOnly(),
                                 60000);
        QAccessible::setActive(false);
        QCOMPARE(status->currentMessage(), QStringLiteral("排序后:%1").arg(lines));

        QStringList spoken;
        qsizetype spokenAt = -1;
        for (qsizetype i = 0; i < recorder.told().size(); ++i) {
            const EventRecorder::Told &told = recorder.told().at(i);
            if (told.type != QAccessible::ObjectShow || !told.object)
                continue;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(told.object);
            if (iface && iface->role() == QAccessible::Notification) {
                spoken << told.text;
                spokenAt = i;
            }
        }
        QCOMPARE(spoken, QStringList{status->currentMessage()});
        // Told with the last pass, after its count was shown.
        QVERIFY(spokenAt >= lastCountShown);
        // The notice belongs to the status bar, where screen readers look
        // for it, and takes no room on screen.
        QObject *notice = recorder.told().at(spokenAt).object;
        QCOMPARE(notice->parent(), status);
        QVERIFY(!static_cast<QWidget *>(notice)->isVisible());
    }

    // A screen reader reads and edits the boxes' text through the text and
    // editable-text interfaces, and learns from the role and states that
    // they are multi-line boxes it can type into.
    void boxesAreEditableMultiLineText_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("Memo1") << "Memo1";
        QTest::newRow("Memo2") << "Memo2";
    }
    void boxesAreEditableMultiLineText()
    {
        QFETCH(QString, box);
        ShownForm shown;
        auto *memo = shown.form()->findChild<MemoBox *>(box);
        QVERIFY(memo);
        memo->setPlainText(QStringLiteral("张三\n李四\nZoë"));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(memo);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        const QAccessible::State state = iface->state();
        QVERIFY(state.editable);
        QVERIFY(state.multiLine);
        QVERIFY(state.focusable);
        QVERIFY(!state.readOnly);

        QAccessibleTextInterface *text = iface->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 9);
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("张三\n李四\nZoë"));
        int start = -1, end = -1;
        QCOMPARE(text->textAtOffset(3, QAccessible::LineBoundary, &start, &end),
                 QStringLiteral("李四\n"));

        QAccessibleEditableTextInterface *editable = iface->editableTextInterface();
        QVERIFY(editable);
        editable->insertText(0, QStringLiteral("王五\n"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("王五\n张三\n李四\nZoë"));
        editable->deleteText(0, 3);
        QCOMPARE(memo->toPlainText(), QStringLiteral("张三\n李四\nZoë"));
    }

    // What a pass writes reaches screen readers as one change of the text
    // for each write, with the place and the text a reader needs.
    void passWritesTellScreenReaders_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("write");
        QTest::addColumn<QStringList>("told");
        QStringList many;
        for (int i = 0; i < 40; ++i)
            many << QStringLiteral("名%1").arg(i);
        QTest::newRow("names appended") << "张三\n李四\n"
                                        << "append" << QStringList{"inserted at 6: 王五\n赵六\n"};
        QTest::newRow("every other name taken")
            << "张三\n李四\n王五\n"
            << "remove 0 2" << QStringList{"updated at 0: 张三\n李四\n王五\n -> 李四\n"};
        // Lines taken where they are: one change from the first line taken
        // to the end of the last, with what lies between them kept.
        const QString between = many.mid(2, 28).join(u'\n') + u'\n';
        const QString span = "名1\n" + between + "名30\n";
        QTest::newRow("two of many names taken") << many.join(u'\n')
                + u'\n' << "remove 1 30" << QStringList{"updated at 3: " + span + " -> " + between};
        // The box keeps its count of characters across its writes.
        QTest::newRow("two of many names taken, then names appended")
            << many.join(u'\n') + u'\n' << "remove 1 30 append"
            << QStringList{"updated at 3: " + span + " -> " + between,
                           "inserted at 143: 王五\n赵六\n"};
        // A rewrite tells the text it replaces as the box holds it: as the
        // last rewrite told it, or with what was typed since.
        QTest::newRow("names taken in two rewrites")
            << "张三\n李四\n王五\n赵六\n"
            << "remove 0 2 remove 1"
            << QStringList{"updated at 0: 张三\n李四\n王五\n赵六\n -> 李四\n赵六\n",
                           "updated at 0: 李四\n赵六\n -> 李四\n"};
        QTest::newRow("names taken in two rewrites, a name typed in between")
            << "张三\n李四\n王五\n赵六\n"
            << "remove 0 2 type remove 1"
            << QStringList{"updated at 0: 张三\n李四\n王五\n赵六\n -> 李四\n赵六\n",
                           "inserted at 0: 钱七\n",
                           "updated at 0: 钱七\n李四\n赵六\n -> 钱七\n赵六\n"};
    }
    void passWritesTellScreenReaders()
    {
        QFETCH(QString, before);
        QFETCH(QString, write);
        QFETCH(QStringList, told);
        MemoBox box;
        box.setPlainText(before);
        MemoLineList list(box);

        static QStringList events;
        events.clear();
        QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
            if (event->type() == QAccessible::TextInserted) {
                auto *e = static_cast<QAccessibleTextInsertEvent *>(event);
                events << QStringLiteral("inserted at %1: %2")
                              .arg(e->changePosition())
                              .arg(e->textInserted());
            } else if (event->type() == QAccessible::TextRemoved) {
                auto *e = static_cast<QAccessibleTextRemoveEvent *>(event);
                events << QStringLiteral("removed at %1: %2")
                              .arg(e->changePosition())
                              .arg(e->textRemoved());
            } else if (event->type() == QAccessible::TextUpdated) {
                auto *e = static_cast<QAccessibleTextUpdateEvent *>(event);
                events << QStringLiteral("updated at %1: %2 -> %3")
                              .arg(e->changePosition())
                              .arg(e->textRemoved(), e->textInserted());
            }
        });
        if (!accessibilityComesOn()) {
            QAccessible::installUpdateHandler(nullptr);
            QVERIFY2(qEnvironmentVariableIsEmpty("NORVESSA_ATSPI"),
                     "accessibility did not come on");
            QSKIP("no screen-reader bridge on this platform; run under the AT-SPI bus");
        }
        // Steps: "remove" and the positions of the lines a pass takes,
        // "append" of two names, and "type", a name typed at the caret.
        const QStringList words = write.split(u' ');
        for (qsizetype i = 0; i < words.size();) {
            const QString step = words.at(i++);
            if (step == "remove") {
                QList<qsizetype> positions;
                for (; i < words.size() && words.at(i).front().isDigit(); ++i)
                    positions << words.at(i).toInt();
                list.removeLines(positions);
            } else if (step == "append") {
                list.appendLines({QStringLiteral("王五"), QStringLiteral("赵六")});
            } else if (step == "type") {
                box.insertPlainText(QStringLiteral("钱七\n"));
            }
        }
        QAccessible::setActive(false);
        QAccessible::installUpdateHandler(nullptr);
        QCOMPARE(events, told);
    }

    // The writes to a read-only box, which only the program changes, reach
    // screen readers when the user may change the box again: what they did
    // to it, as one change where they meet, but for anything else that
    // changes the box, which they are told before.
    void aReadOnlyBoxTellsItsWritesWhenTheUserMayChangeIt_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("toldWhileReadOnly");
        QTest::addColumn<QStringList>("toldInAll");
        // The box holds 甲 乙 丙 丁, a line each. A text change is shown as
        // "what went>what came", a change of its read-only state as
        // "state".
        const QString all = QStringLiteral("甲\n乙\n丙\n丁\n");
        const QString state = QStringLiteral("state");
        QTest::newRow("a rewrite, then the event loop runs")
            << QStringList{"rewrite 乙\n丁\n", "events"} << QStringList{}
            << QStringList{all + ">乙\n丁\n", state};
        QTest::newRow("rewrites one after another")
            << QStringList{"rewrite 乙\n丁\n", "events", "rewrite 丁\n"} << QStringList{}
            << QStringList{all + ">丁\n", state};
        QTest::newRow("a line taken from a rewrite")
            << QStringList{"rewrite 乙\n丙\n丁\n", "take 1"} << QStringList{}
            << QStringList{all + ">乙\n丁\n", state};
        QTest::newRow("lines taken next to each other")
            << QStringList{"take 1", "take 0"} << QStringList{}
            << QStringList{QStringLiteral("甲\n乙\n>"), state};
        QTest::newRow("a rewrite after a line taken")
            << QStringList{"take 1", "rewrite 丁\n"} << QStringList{}
            << QStringList{all + ">丁\n", state};
        QTest::newRow("names appended to a rewrite")
            << QStringList{"rewrite 乙\n", "append 戊\n"} << QStringList{}
            << QStringList{all + ">乙\n戊\n", state};
        // Text between them that neither holds: the first is told as the
        // second comes.
        QTest::newRow("lines taken apart from each other")
            << QStringList{"take 2", "take 0"} << QStringList{QStringLiteral("丙\n>")}
            << QStringList{QStringLiteral("丙\n>"), QStringLiteral("甲\n>"), state};
        // Nobody hears the writes made while no screen reader listens, nor
        // what was held back before them: the box tells from the next write
        // on.
        QTest::newRow("the screen reader gone and back")
            << QStringList{"take 1", "gone", "take 0", "back", "rewrite 丁\n"} << QStringList{}
            << QStringList{QStringLiteral("丙\n丁\n>丁\n"), state};
        // The component tells a text set itself, after the writes before it.
        QTest::newRow("a text set") << QStringList{"rewrite 乙\n", "set 己\n"}
                                    << QStringList{all + ">乙\n", "-乙\n", "+己\n"}
                                    << QStringList{all + ">乙\n", "-乙\n", "+己\n", state};
    }
    void aReadOnlyBoxTellsItsWritesWhenTheUserMayChangeIt()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, toldWhileReadOnly);
        QFETCH(QStringList, toldInAll);
        MemoBox box;
        box.setPlainText(QStringLiteral("甲\n乙\n丙\n丁\n"));
        box.setReadOnly(true);
        const EventRecorder recorder;
        if (!accessibilityComesOn()) {
            QVERIFY2(qEnvironmentVariableIsEmpty("NORVESSA_ATSPI"),
                     "accessibility did not come on");
            QSKIP("no screen-reader bridge on this platform; run under the AT-SPI bus");
        }
        const auto told = [&box] {
            QStringList told;
            for (const EventRecorder::Told &event : EventRecorder::told()) {
                if (event.object != &box)
                    continue;
                if (event.type == QAccessible::TextUpdated)
                    told << event.removed + u'>' + event.inserted;
                else if (event.type == QAccessible::TextInserted)
                    told << u'+' + event.inserted;
                else if (event.type == QAccessible::TextRemoved)
                    told << u'-' + event.removed;
                else if (event.type == QAccessible::StateChanged)
                    told << QStringLiteral("state");
            }
            return told;
        };
        for (const QString &step : steps) {
            const QString word = step.section(u' ', 0, 0);
            const QString argument = step.section(u' ', 1);
            if (word == "rewrite")
                box.replaceAll(argument.toUtf8());
            else if (word == "take")
                box.removeLines({argument.toInt()});
            else if (word == "append")
                box.appendLines(argument.toUtf8());
            else if (word == "set")
                box.setPlainText(argument);
            else if (word == "events")
                QCoreApplication::processEvents();
            else if (word == "gone" || word == "back") {
                if (!underAtspiBus())
                    QSKIP("who listens is known on the accessibility bus");
                QVERIFY(screenReaderListens(word == "back"));
                QCOMPARE(MemoBox::tellsWrites(), word == "back");
            } else
                QFAIL(qPrintable(step));
        }
        const QString text = box.toPlainText();
        QCOMPARE(told(), toldWhileReadOnly);
        box.setReadOnly(false);
        QCoreApplication::processEvents();
        QAccessible::setActive(false);
        QCOMPARE(told(), toldInAll);
        QCOMPARE(box.toPlainText(), text);
    }

    // A chain's passes tell screen readers what they changed a bounded
    // number of times each, however many lines they move: each box at most
    // one removal and one insertion a pass, every other control (scroll
    // bars, status bar) at most one event of a kind a pass.
    void aPassIsToldInAFewEventsWhateverItsLines_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("kind");
        for (const int lines : {10, 1000, 100000}) {
            const QByteArray size = QByteArray::number(lines);
            // Distinct names: each pass takes half of them, and the left box
            // is written anew.
            QTest::newRow("rewrite " + size) << lines << "rewrite";
            // Forty of each name: a pass takes one of each, few of many
            // lines, and deletes them where they are.
            QTest::newRow("in place " + size) << lines << "in place";
            // The right box already holds a roster the passes add to.
            QTest::newRow("append " + size) << lines << "append";
        }
    }
    void aPassIsToldInAFewEventsWhateverItsLines()
    {
        QFETCH(int, lines);
        QFETCH(QString, kind);
        QByteArray roster;
        const int names = kind == "in place" ? std::max(1, lines / 40) : lines;
        for (int i = 0; i < lines; ++i)
            roster += "名" + QByteArray::number(i % names) + '\n';

        ShownForm shown;
        auto *source = shown.form()->findChild<MemoBox *>("Memo1");
        auto *target = shown.form()->findChild<MemoBox *>("Memo2");
        auto *status = shown.form()->findChild<QStatusBar *>("StatusBar1");
        QVERIFY(source && target && status);
        source->setPlainText(QString::fromUtf8(roster));
        if (kind == "append")
            target->setPlainText(QString::fromUtf8(roster));
        const int passes = passesOf(roster);

        const EventRecorder recorder;
        if (!accessibilityComesOn()) {
            QVERIFY2(qEnvironmentVariableIsEmpty("NORVESSA_ATSPI"),
                     "accessibility did not come on");
            QSKIP("no screen-reader bridge on this platform; run under the AT-SPI bus");
        }
        // The events of each pass: a pass ends with its count shown, and
        // what it tells after that, before the event loop runs again.
        QList<qsizetype> passEnds;
        connect(status, &QStatusBar::messageChanged, this, [&] {
            QMetaObject::invokeMethod(
                this, [&] { passEnds.append(recorder.told().size()); }, Qt::QueuedConnection);
        });
        const qsizetype before = recorder.told().size();
        QTest::mouseClick(shown.form()->findChild<QPushButton *>("Button4"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(passEnds.size() == passes && shown.threads()->runningThreads() == 0
                                     && !source->isReadOnly(),
                                 120000);
        QAccessible::setActive(false);
        QCOMPARE(target->lineCount(), kind == "append" ? 2 * lines : lines);

        qsizetype from = before;
        for (int pass = 0; pass < passes; ++pass) {
            const qsizetype to = pass + 1 < passes ? passEnds.at(pass) : recorder.told().size();
            QHash<QObject *, int> textChanges;
            QHash<std::pair<QObject *, int>, int> others;
            for (qsizetype i = from; i < to; ++i) {
                const EventRecorder::Told &told = recorder.told().at(i);
                if (isTextChange(told.type) && (told.object == source || told.object == target))
                    ++textChanges[told.object];
                else
                    ++others[{told.object, int(told.type)}];
            }
            // Every pass gives the right box names, and says so.
            QVERIFY2(textChanges.value(target) >= 1, qPrintable(QString::number(pass + 1)));
            for (auto box = textChanges.cbegin(); box != textChanges.cend(); ++box) {
                QVERIFY2(box.value() <= 2,
                         qPrintable(QStringLiteral("pass %1: %2 told %3 changes of its text")
                                        .arg(pass + 1)
                                        .arg(box.key()->objectName())
                                        .arg(box.value())));
            }
            for (auto other = others.cbegin(); other != others.cend(); ++other) {
                QObject *object = other.key().first;
                QVERIFY2(other.value() <= 1,
                         qPrintable(QStringLiteral("pass %1: %2 (%3) raised event 0x%4 %5 times")
                                        .arg(pass + 1)
                                        .arg(object ? object->objectName() : QString())
                                        .arg(object ? object->metaObject()->className() : "")
                                        .arg(other.key().second, 0, 16)
                                        .arg(other.value())));
            }
            from = to;
        }
    }

    // Telling a write decodes the whole text that went and the whole text
    // that came: while no screen reader listens for changes of text, the
    // boxes tell none, and all the rest is told as ever.
    void writesAreToldWhileAScreenReaderListens_data()
    {
        QTest::addColumn<bool>("listens");
        QTest::newRow("a screen reader listens") << true;
        QTest::newRow("nobody listens") << false;
    }
    void writesAreToldWhileAScreenReaderListens()
    {
        QFETCH(bool, listens);
        if (!underAtspiBus())
            QSKIP("who listens is known on the accessibility bus: run under the AT-SPI bus");
        QVERIFY2(screenReaderListens(listens), "the registry did not say who listens");
        QByteArray roster;
        for (int i = 0; i < 1000; ++i)
            roster += "名" + QByteArray::number(i) + '\n';
        ShownForm shown;
        auto *source = shown.form()->findChild<MemoBox *>("Memo1");
        auto *target = shown.form()->findChild<MemoBox *>("Memo2");
        source->setPlainText(QString::fromUtf8(roster));
        QHash<QObject *, QString> heard{{source, source->toPlainText()}, {target, QString()}};

        const EventRecorder recorder;
        QVERIFY2(accessibilityComesOn(), "accessibility did not come on");
        QTest::mouseClick(shown.form()->findChild<QPushButton *>("Button4"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(shown.threads()->runningThreads() == 0 && !source->isReadOnly(),
                                 60000);
        QAccessible::setActive(false);
        QCOMPARE(target->lineCount(), 1000);

        int textChanges = 0, notices = 0, readOnlyChanges = 0;
        for (const EventRecorder::Told &told : recorder.told()) {
            if (isTextChange(told.type) && (told.object == source || told.object == target)) {
                ++textChanges;
                // Each change as a screen reader follows it: what went is
                // there, where it is said to be.
                QString &text = heard[told.object];
                QCOMPARE(text.mid(told.position, told.removed.size()), told.removed);
                text.replace(told.position, told.removed.size(), told.inserted);
            } else if (told.type == QAccessible::ObjectShow && told.object
                       && QAccessible::queryAccessibleInterface(told.object)->role()
                           == QAccessible::Notification)
                ++notices;
            else if (told.type == QAccessible::StateChanged && told.object == source)
                ++readOnlyChanges;
        }
        // Every pass gives the right box names, and says so to a listener,
        // who follows both boxes to what they hold.
        if (listens) {
            QVERIFY(textChanges >= passesOf(roster));
            QCOMPARE(heard.value(source), source->toPlainText());
            QCOMPARE(heard.value(target), target->toPlainText());
        } else {
            QCOMPARE(textChanges, 0);
        }
        QCOMPARE(notices, 1);
        QCOMPARE(readOnlyChanges, 2);
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
