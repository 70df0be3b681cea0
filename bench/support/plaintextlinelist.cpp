// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plaintextlinelist.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

bool endsWithEmptyBlock(const QTextDocument &doc)
{
    return doc.lastBlock().length() <= 1;
}

// Undoing part of a chain would take names out of one box without putting
// them back into the other. So a write goes unrecorded, and the steps
// recorded before it go too: they hold positions in a text that has moved.
// Turning the history off is what clears it.
class WithoutHistory
{
public:
    explicit WithoutHistory(QTextDocument &doc)
        : m_doc(doc)
        , m_enabled(doc.isUndoRedoEnabled())
    {
        doc.setUndoRedoEnabled(false);
    }
    ~WithoutHistory() { m_doc.setUndoRedoEnabled(m_enabled); }
    WithoutHistory(const WithoutHistory &) = delete;
    WithoutHistory &operator=(const WithoutHistory &) = delete;

private:
    QTextDocument &m_doc;
    bool m_enabled;
};

} // namespace

PlainTextLineList::PlainTextLineList(QPlainTextEdit &box)
    : m_box(box)
{
    m_changed =
        QObject::connect(box.document(), &QTextDocument::contentsChanged, box.document(), [this] {
            m_readValid = false;
            m_read.clear();
        });
}

PlainTextLineList::~PlainTextLineList()
{
    QObject::disconnect(m_changed);
}

int PlainTextLineList::count() const
{
    const QTextDocument &doc = *m_box.document();
    return doc.blockCount() - (endsWithEmptyBlock(doc) ? 1 : 0);
}

QString PlainTextLineList::line(int index) const
{
    if (index < 0 || index >= count())
        return QString();
    return m_box.document()->findBlockByNumber(index).text();
}

void PlainTextLineList::deleteLine(int index)
{
    if (index < 0 || index >= count())
        return;
    QTextDocument &doc = *m_box.document();
    const WithoutHistory unrecorded(doc);
    const QTextBlock block = doc.findBlockByNumber(index);
    QTextCursor cursor(&doc);
    cursor.setPosition(block.position());
    const QTextBlock next = block.next();
    if (next.isValid())
        cursor.setPosition(next.position(), QTextCursor::KeepAnchor);
    else
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void PlainTextLineList::append(const QString &text)
{
    QTextDocument &doc = *m_box.document();
    const WithoutHistory unrecorded(doc);
    if (doc.isEmpty()) {
        // Written afresh, the document also lets go of the text it kept
        // for undoing what the user did before, such as emptying the box.
        doc.setPlainText(text + QLatin1Char('\n'));
        return;
    }
    QTextCursor cursor(&doc);
    cursor.movePosition(QTextCursor::End);
    // A last line typed without a closing break gets one first. The cursor
    // turns CR LF, LF and CR alike into line breaks.
    const QString lead = endsWithEmptyBlock(doc) ? QString() : QStringLiteral("\n");
    cursor.insertText(lead + text + QLatin1Char('\n'));
}

QStringList PlainTextLineList::lines() const
{
    // Raw text: plain text would turn no-break spaces into spaces.
    const QString raw = m_box.document()->toRawText();
    QStringList pieces = raw.split(QChar::ParagraphSeparator);
    if (pieces.last().isEmpty())
        pieces.removeLast();
    m_read = pieces;
    m_readValid = true;
    return pieces;
}

void PlainTextLineList::replaceLines(const QStringList &lines)
{
    // Straight to the document: the box's own setPlainText also re-applies
    // its character format to every line.
    const WithoutHistory unrecorded(*m_box.document());
    m_box.document()->setPlainText(
        lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void PlainTextLineList::removeLines(const QList<qsizetype> &positions)
{
    if (positions.isEmpty())
        return;
    if (!m_readValid)
        lines();
    const QStringList kept = reorder::linesWithout(m_read, positions);
    replaceLines(kept);
}
