// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawnpaper.h"
#include "loadeddocument.h"
#include "memobox.h"
#include "memolinelist.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>

#include <memory>

namespace {

// A document for the box, loaded with this text on a thread of its own.
std::shared_ptr<LoadedDocument> loadedElsewhere(MemoBox &box, const QByteArray &utf8)
{
    std::shared_ptr<LoadedDocument> document = box.newDocument();
    bool loaded = false;
    std::unique_ptr<QThread> loader(
        QThread::create([document, utf8, &loaded] { loaded = document->load(utf8); }));
    loader->start();
    loader->wait();
    return loaded ? document : nullptr;
}

template<typename Editor>
concept HasDocumentInterface = requires(Editor &editor, const QsciDocument &document)
{
    editor.document();
    editor.setDocument(document);
};

void *documentOf(const MemoBox &box)
{
    return box.SendScintillaPtrResult(QsciScintillaBase::SCI_GETDOCPOINTER);
}

} // namespace

// The text box on its own: what it keeps of any text, how pasted line breaks
// come in, typing through an input method, Tab, and its right-click menu.
class TestMemoBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The box keeps UTF-8. A lone surrogate has no UTF-8 form and becomes
    // U+FFFD; everything else, NUL included, stays as it is, and only CR,
    // LF and CR LF break a line: no character splits a name.
    void keepsEveryCharacterItCan_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        const auto same = [](const char *row, const QString &text) {
            QTest::newRow(row) << text << text;
        };
        same("NUL", QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
        same("U+FDD0 and U+FDD1", QStringLiteral("a\uFDD0b\uFDD1c"));
        same("line and paragraph separators", QStringLiteral("a\u2028b\u2029c"));
        same("next line U+0085", QStringLiteral("a\u0085b"));
        same("byte order mark and zero-width space", QStringLiteral("\uFEFFa\u200Bb"));
        same("no-break space", QStringLiteral("a\u00A0b"));
        same("astral and combining", QStringLiteral("\U0001F600e\u0301\U00020000"));
        same("right-to-left marks", QStringLiteral("\u200F\u05D0\u200E"));
        same("form feed, vertical tab and tab", QStringLiteral("a\fb\vc\td"));
        QTest::newRow("lone high surrogate") << QStringLiteral("a") + QChar(0xD800)
                + QStringLiteral("b") << QStringLiteral("a\uFFFDb");
        QTest::newRow("lone low surrogate")
            << QStringLiteral("a") + QChar(0xDC00) << QStringLiteral("a\uFFFD");
        QTest::newRow("surrogates in the wrong order")
            << QString(QChar(0xDC00)) + QChar(0xD800) << QStringLiteral("\uFFFD\uFFFD");
    }
    void keepsEveryCharacterItCan()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        MemoBox box;
        box.insertPlainText(typed);
        QCOMPARE(box.toPlainText(), kept);
        MemoLineList list(box);
        QCOMPARE(list.count(), 1);
        QCOMPARE(list.lines(), QStringList{kept});

        // And the same through the writes a pass makes.
        MemoBox target;
        MemoLineList written(target);
        written.appendLines({typed, QStringLiteral("next")});
        QCOMPARE(written.lines(), (QStringList{kept, QStringLiteral("next")}));
    }

    void pastedLineBreaksBecomeTheBoxsOwn_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("LF") << "a\nb" << QStringList{"a", "b"};
        QTest::newRow("CR") << "a\rb\r" << QStringList{"a", "b"};
        QTest::newRow("mixed, with a blank line")
            << "a\r\n\rb\nc" << QStringList{"a", "", "b", "c"};
    }
    void pastedLineBreaksBecomeTheBoxsOwn()
    {
        QFETCH(QString, pasted);
        QFETCH(QStringList, lines);
        MemoBox box;
        QApplication::clipboard()->setText(pasted);
        box.paste();
        QCOMPARE(MemoLineList(box).lines(), lines);
        QVERIFY2(!box.toUtf8().contains('\r'), box.toUtf8().constData());
        // Copying gives them back, one line a line.
        box.selectAll();
        box.copy();
        QCOMPARE(MemoLineList::linesOf(QApplication::clipboard()->text().toUtf8()), lines);
        // One step to undo, as any paste.
        box.undo();
        QVERIFY(box.toPlainText().isEmpty());
    }

    void inputMethodCommitsTheComposedName()
    {
        MemoBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.setFocus();
        QVERIFY(box.testAttribute(Qt::WA_InputMethodEnabled));
        QInputMethodEvent composing(QStringLiteral("zhang"), {});
        QApplication::sendEvent(&box, &composing);
        // Still being composed: shown in the box, not yet its text.
        QInputMethodEvent committed;
        committed.setCommitString(QStringLiteral("张三"));
        QApplication::sendEvent(&box, &committed);
        QCOMPARE(box.toPlainText(), QStringLiteral("张三"));
        QTest::keyClick(&box, Qt::Key_Return);
        QInputMethodEvent second;
        second.setCommitString(QStringLiteral("李四"));
        QApplication::sendEvent(&box, &second);
        QCOMPARE(MemoLineList(box).lines(), (QStringList{"张三", "李四"}));
    }

    void tabMovesTheFocusOn()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *box = new MemoBox;
        auto *next = new QPushButton(QStringLiteral("next"));
        layout->addWidget(box);
        layout->addWidget(next);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClick(box, Qt::Key_Tab);
        QTRY_VERIFY(next->hasFocus());
        QVERIFY(box->toPlainText().isEmpty());
        QTest::keyClick(next, Qt::Key_Backtab);
        QTRY_VERIFY(box->hasFocus());
    }

    // Redo answers to the platform's key and to Ctrl+Y alike.
    void redoKeys_data()
    {
        QTest::addColumn<QKeySequence>("redo");
        QTest::newRow("Ctrl+Y") << QKeySequence(Qt::CTRL | Qt::Key_Y);
        QTest::newRow("Ctrl+Shift+Z") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        QTest::newRow("the platform's redo") << QKeySequence(QKeySequence::Redo);
    }
    void redoKeys()
    {
        QFETCH(QKeySequence, redo);
        MemoBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.setFocus();
        QTest::keyClicks(&box, QStringLiteral("abc"));
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(box.toPlainText().isEmpty());
        QTest::keySequence(&box, redo);
        QCOMPARE(box.toPlainText(), QStringLiteral("abc"));
    }

    // While the box takes no typing, screen readers hear that it is read-only
    // and the paper turns grey; the program still writes, and the user's
    // edits come back with the box's editing.
    void readOnlyRefusesTheUserOnly()
    {
        MemoBox box;
        box.setPlainText(QStringLiteral("张三\n"));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.setFocus();
        const QColor paper = box.paper();
        const int textGrey = darkestGrey(box);
        QCOMPARE(drawnPaper(box), paper);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&box);
        QVERIFY(accessible);
        QVERIFY(accessible->state().editable);

        box.setReadOnly(true);
        QVERIFY(accessible->state().readOnly);
        QVERIFY(!accessible->state().editable);
        QCOMPARE(drawnPaper(box), box.palette().color(QPalette::Disabled, QPalette::Base));
        QVERIFY(drawnPaper(box) != paper);
        QVERIFY(darkestGrey(box) <= textGrey);
        // The component's own colours stay: changing them would make it lay
        // every line out again.
        QCOMPARE(box.paper(), paper);
        QCOMPARE(box.color(), box.palette().color(QPalette::Text));
        box.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        QTest::keyClicks(&box, QStringLiteral("Zed"));
        QTest::keyClick(&box, Qt::Key_Backspace);
        QApplication::clipboard()->setText(QStringLiteral("Bo"));
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box.toPlainText(), QStringLiteral("张三\n"));
        MemoLineList lines(box);
        lines.appendLines({QStringLiteral("李四")});
        QCOMPARE(box.toPlainText(), QStringLiteral("张三\n李四\n"));
        box.setPlainText(QStringLiteral("王五\n"));
        QCOMPARE(box.toPlainText(), QStringLiteral("王五\n"));
        QVERIFY(box.isReadOnly());

        box.setReadOnly(false);
        QVERIFY(accessible->state().editable);
        QCOMPARE(drawnPaper(box), paper);
        box.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        QTest::keyClicks(&box, QStringLiteral("Zed"));
        QCOMPARE(box.toPlainText(), QStringLiteral("王五\nZed"));
    }

    // A new text is shown from its start, whatever part of the old one was in
    // view: the caret on the first character, the first line at the top and
    // the view scrolled fully left.
    void newTextIsShownFromItsStart()
    {
        MemoBox box;
        box.resize(120, 80);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QStringList lines;
        for (int i = 0; i < 200; ++i)
            lines << QStringLiteral("%1 %2").arg(i).arg(QString(300, QLatin1Char('x')));
        box.setPlainText(lines.join(QLatin1Char('\n')));
        box.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        QVERIFY(box.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE) > 0);
        QVERIFY(box.SendScintilla(QsciScintillaBase::SCI_GETXOFFSET) > 0);

        box.setPlainText(QStringLiteral("张三\n李四"));
        QCOMPARE(box.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), 0L);
        QCOMPARE(box.SendScintilla(QsciScintillaBase::SCI_GETANCHOR), 0L);
        QCOMPARE(box.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE), 0L);
        QCOMPARE(box.SendScintilla(QsciScintillaBase::SCI_GETXOFFSET), 0L);
    }

    // Room made ahead for a big append is not a change: the user's edit can
    // still be undone, and a pass that copied the text still finds it as it
    // was.
    void reservingRoomChangesNothing()
    {
        MemoBox box;
        box.setPlainText(QStringLiteral("张三\n"));
        box.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        QTest::keyClicks(&box, QStringLiteral("Bo"));
        const quint64 revision = box.revision();

        box.reserveForAppending(16 << 20);
        QCOMPARE(box.toPlainText(), QStringLiteral("张三\nBo"));
        QCOMPARE(box.revision(), revision);
        QVERIFY(box.isUndoAvailable());
        box.undo();
        QCOMPARE(box.toPlainText(), QStringLiteral("张三\n"));
    }

    // The box's own document, and one loaded on another thread for a big
    // write, keep no style byte beside the text, and hold it as UTF-8;
    // Enter types LF into either, on Windows too, where a new document would
    // take CR LF.
    void documentHoldsTextAlone_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::newRow("the box's own") << false;
        QTest::newRow("loaded on another thread") << true;
    }
    void documentHoldsTextAlone()
    {
        QFETCH(bool, loaded);
        MemoBox box;
        if (loaded) {
            const QByteArray text = QStringLiteral("王\n").toUtf8();
            void *const own = documentOf(box);
            const std::shared_ptr<LoadedDocument> document = loadedElsewhere(box, text);
            QVERIFY(document);
            box.replaceAll(text, document);
            QVERIFY(documentOf(box) != own);
        }
        const long options = box.SendScintilla(QsciScintillaBase::SCI_GETDOCUMENTOPTIONS);
        QVERIFY(options & QsciScintillaBase::SC_DOCUMENTOPTION_STYLES_NONE);
        QCOMPARE(box.SendScintilla(QsciScintillaBase::SCI_GETCODEPAGE),
                 long(QsciScintillaBase::SC_CP_UTF8));
        box.setPlainText(QStringLiteral("张"));
        box.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(box.toUtf8(), QStringLiteral("张\n").toUtf8());
    }

    // A document loaded elsewhere comes in as any program write does: the
    // whole text at once, counted as one change, not to be undone, the box
    // as read-only as it was and its view at the top, as after clearing.
    void takesOverALoadedDocumentAsAWrite_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("box taking typing") << false;
        QTest::newRow("read-only box") << true;
    }
    void takesOverALoadedDocumentAsAWrite()
    {
        QFETCH(bool, readOnly);
        QWidget window;
        auto *box = new MemoBox(&window);
        box->setFixedSize(200, 100);
        QString before;
        for (int i = 0; i < 200; ++i)
            before += QStringLiteral("名字 %1\n").arg(i);
        box->setPlainText(before);
        box->setReadOnly(readOnly);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        QVERIFY(box->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE) > 0);

        // Longer than the view, so that the view would stay where it was.
        QByteArray after = QStringLiteral("张三\n李四\n\n").toUtf8();
        for (int i = 0; i < 150; ++i)
            after += QStringLiteral("王五 %1\n").arg(i).toUtf8();
        const std::shared_ptr<LoadedDocument> document = loadedElsewhere(*box, after);
        QVERIFY(document);
        const quint64 revision = box->revision();
        QSignalSpy changed(box, &QsciScintilla::textChanged);
        void *const own = documentOf(*box);
        box->replaceAll(after, document);

        QVERIFY(documentOf(*box) != own);
        QVERIFY(!document->isLoadedFrom(after)); // taken over: the box holds it now
        QCOMPARE(box->toUtf8(), after);
        QCOMPARE(MemoLineList(*box).count(), 153);
        QCOMPARE(box->revision(), revision + 1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(box->isReadOnly(), readOnly);
        QCOMPARE(box->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE), 0L);
        QCOMPARE(box->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), 0L);
        QVERIFY(!box->isUndoAvailable());

        // Typing goes in, or not, as before; what goes in can be undone.
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("x"));
        QCOMPARE(box->toUtf8(), readOnly ? after : QByteArray("x") + after);
        QCOMPARE(box->isUndoAvailable(), !readOnly);
        box->undo();
        QCOMPARE(box->toUtf8(), after);
    }

    // The component keeps a record of the document it shows, which cannot
    // follow a document made without styles or loaded elsewhere. The box
    // keeps its document interface out of reach, and whatever still reaches
    // the record through the component finds a live document there: a
    // document gone would be used after it was freed.
    void componentsDocumentRecordStaysSafe()
    {
        static_assert(HasDocumentInterface<QsciScintilla>);
        static_assert(!HasDocumentInterface<MemoBox>);
        MemoBox box;
        const QByteArray text("a\nb\n");
        const std::shared_ptr<LoadedDocument> document = loadedElsewhere(box, text);
        QVERIFY(document);
        box.replaceAll(text, document);

        QsciScintilla &component = box;
        {
            QsciScintilla other;
            other.setDocument(component.document());
            QCOMPARE(other.length(), 0);
        }
        QCOMPARE(box.toUtf8(), text);
        box.appendLines("c\n");
        QCOMPARE(box.toUtf8(), QByteArray("a\nb\nc\n"));
    }

    void contextMenuHasTheStandardEditActions_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QStringList>("enabled");
        QTest::newRow("nothing selected") << false << QStringList{"edit-undo", "select-all"};
        QTest::newRow("text selected")
            << true
            << QStringList{"edit-undo", "edit-cut", "edit-copy", "edit-delete", "select-all"};
    }
    void contextMenuHasTheStandardEditActions()
    {
        QFETCH(bool, selected);
        QFETCH(QStringList, enabled);
        QApplication::clipboard()->clear();
        MemoBox box;
        box.insertPlainText(QStringLiteral("张三\n李四"));
        if (selected)
            box.selectAll();
        std::unique_ptr<QMenu> menu(box.createContextMenu());
        QStringList names, on;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            names << action->objectName();
            if (action->isEnabled())
                on << action->objectName();
        }
        QCOMPARE(names,
                 (QStringList{"edit-undo", "edit-redo", "edit-cut", "edit-copy", "edit-paste",
                              "edit-delete", "select-all"}));
        QCOMPARE(on.join(u' '), enabled.join(u' '));
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("&Undo"));

        // The actions act on the box.
        menu->findChild<QAction *>(QStringLiteral("select-all"))->trigger();
        menu.reset(box.createContextMenu());
        menu->findChild<QAction *>(QStringLiteral("edit-copy"))->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("张三\n李四"));
        menu->findChild<QAction *>(QStringLiteral("edit-delete"))->trigger();
        QVERIFY(box.toPlainText().isEmpty());
        menu.reset(box.createContextMenu());
        menu->findChild<QAction *>(QStringLiteral("edit-undo"))->trigger();
        QCOMPARE(box.toPlainText(), QStringLiteral("张三\n李四"));
    }
};

QTEST_MAIN(TestMemoBox)
#include "tst_memobox.moc"
