// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "textchange.h"

// The component's headers use the keywords that this program's code
// switches off in favour of Q_SIGNALS and Q_SLOTS.
#ifdef QT_NO_KEYWORDS
#define signals Q_SIGNALS
#define slots Q_SLOTS
#include <Qsci/qsciscintilla.h>
#undef slots
#undef signals
#else
#include <Qsci/qsciscintilla.h>
#endif

#include <QByteArray>
#include <QColor>
#include <QList>

#include <cstdint>
#include <memory>
#include <optional>

class LoadedDocument;
class QMenu;

// A plain multi-line text box on an editor component that indexes its lines:
// no margins, no wrapping, both scroll bars, Tab moves the focus, the
// colours and font of the window's style, and the toolkit's own translated
// right-click menu. Huge rosters stay fast: the text is kept as UTF-8 with
// an index of line starts, and only what is visible is laid out.
//
// The component keeps text as UTF-8: a lone surrogate, which UTF-8 cannot
// encode, becomes U+FFFD; every other character, NUL included, stays as it
// is. Only CR, LF and CR LF break lines.
class MemoBox : public QsciScintilla
{
    Q_OBJECT

public:
    explicit MemoBox(QWidget *parent = nullptr);
    ~MemoBox() override;

    // Text to the box's UTF-8 and back, keeping every character UTF-8 can
    // hold (a lone surrogate becomes U+FFFD, a leading byte order mark stays).
    // They need no box, and run on any thread.
    static QByteArray utf8Of(QStringView text);
    static QString textOf(QByteArrayView utf8);

    // The whole text as the box holds it.
    QByteArray toUtf8() const;
    QString toPlainText() const;
    // A new text with no history, as a plain text box takes one.
    void setPlainText(const QString &text);
    // At the caret, as typing or pasting puts it: this can be undone.
    void insertPlainText(const QString &text);
    // Empties the box and its history, as a plain text box does.
    void clear() override;

    // Goes up with every change of the text, by the user or the program.
    quint64 revision() const { return m_revision; }

    // The box's text seen as a list of lines: a final empty piece after a
    // closing line break is no line, so "a\nb\n" holds two lines.
    int lineCount() const;
    bool endsWithBreak() const;

    // Whether the program's writes are told to screen readers: while one
    // listens for changes of text. Telling a write decodes the text that went
    // and the text that came, which nothing needs while nothing listens.
    static bool tellsWrites();
    // Decodes the box's whole text for screen readers ahead of a write that
    // will tell it, while the UI thread would otherwise wait; the write then
    // decodes nothing. Kept until the text changes.
    void decodeTextAhead();

    // The program's writes. The user cannot undo them: undoing part of a
    // pass in one box would take names out of it without giving them back
    // to the other. So a write goes unrecorded, and what was recorded
    // before it goes too, as it holds positions in a text that has moved.
    //
    // A new text. With `loaded`, a document loaded from that very text on
    // another thread (newDocument()), the box takes that document over
    // instead of filling its own.
    void replaceAll(const QByteArray &utf8, std::shared_ptr<LoadedDocument> loaded = {});
    // Lines, each ended by a break, at the end; a last line without a
    // closing break gets one first.
    void appendLines(const QByteArray &utf8, std::optional<QString> decoded = {});
    // Takes out the lines at these positions (ascending, each below
    // lineCount()) where they are.
    void removeLines(const QList<qsizetype> &positions);
    // Room for this many bytes more to be appended without the text being
    // moved, for a run of appends that is known to come.
    void reserveForAppending(qsizetype bytes);
    // An empty document for replaceAll(), to be filled on another thread.
    std::shared_ptr<LoadedDocument> newDocument();

    // The right-click menu, in the toolkit's own translated words.
    QMenu *createContextMenu();

    // Refuses or takes the user's edits again, and looks it: the paper of a
    // disabled box, the text as dark as ever. The program's own writes and
    // setPlainText() go in either way, as in any read-only text box.
    void setReadOnly(bool readOnly) override;

protected:
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent *event) override;
    // The component's painting, shaded grey while the box is read-only.
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Every paste and drop comes in through here, and every copy, cut,
    // drag and selection goes out through here.
    QByteArray fromMimeData(const QMimeData *source, bool &rectangular) const override;
    QMimeData *toMimeData(const QByteArray &text, bool rectangular) const override;
    void dropEvent(QDropEvent *event) override;

private:
    // The component's own record of the box's document is not kept when the
    // box takes a loaded document over: the box never shares its document,
    // and these are not for it.
    using QsciScintilla::document;
    using QsciScintilla::setDocument;

    struct ByteRange
    {
        qsizetype start;
        qsizetype length;
    };
    // Ranges in ascending order, not overlapping.
    void deleteRanges(const QList<ByteRange> &ranges);
    void appendUtf8(const QByteArray &utf8, std::optional<QString> decoded = {});
    // Every program write's one way to screen readers; see there.
    void tellChange(TextChange change);
    void tellPendingChange();
    // Whether a program write about to be made is told on its own; asked
    // once, before the write.
    bool tellsComingWrite();
    template<typename Write>
    void programWrite(Write write);
    template<typename Write>
    void writeEvenIfReadOnly(Write write);
    qsizetype characterCount() const;
    void useDocument(intptr_t document);
    void applyPalette();
    void applyFont();

    // What the read-only look multiplies every painted pixel by: the paper
    // of a disabled box over the paper of an editable one, per channel.
    // Laid over the component's painting, because changing the component's
    // own colours drops the layout of every line it keeps, and laying a
    // very long line out again takes seconds.
    QColor m_readOnlyShade;

    quint64 m_revision = 0;
    bool m_programWriting = false;
    // The text's length in characters, when known; see characterCount().
    mutable qsizetype m_characters = -1;
    // The box's whole text as last decoded for screen readers, until the
    // text changes again.
    std::optional<QString> m_decodedText;
    // The writes to the read-only box that screen readers are yet to hear
    // of, as one change; see tellChange().
    struct HeldChange
    {
        TextChange change;
        // Once a rewrite is among the writes, the change inserts the whole
        // text the box holds: read from the box when told, as the writes to
        // come would only change it again.
        bool insertsWholeText = false;
    };
    std::optional<HeldChange> m_held;
    // The document the component made first, which its record names.
    intptr_t m_firstDocument = 0;
    // Makes the documents of newDocument(); see there.
    std::unique_ptr<QsciScintillaBase> m_documentMaker;
    // Puts a pasted or dropped text that holds a NUL in place of what the
    // component inserts for it; see fromMimeData().
    mutable QMetaObject::Connection m_incoming;
};
