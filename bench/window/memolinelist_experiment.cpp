// A trial copy of ui/memolinelist.cpp for bench_window --experiment; the
// window does not use it. Changes from the original are marked "Trial".
#include "memolinelist_experiment.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

bool endsWithEmptyBlock(const QTextDocument &doc)
{
    return doc.lastBlock().length() <= 1;
}

} // namespace

MemoLineListExperiment::MemoLineListExperiment(QPlainTextEdit &memo)
    : m_memo(memo)
{
}

int MemoLineListExperiment::count() const
{
    const QTextDocument &doc = *m_memo.document();
    return doc.blockCount() - (endsWithEmptyBlock(doc) ? 1 : 0);
}

QString MemoLineListExperiment::line(int index) const
{
    if (index < 0 || index >= count())
        return QString();
    return m_memo.document()->findBlockByNumber(index).text();
}

void MemoLineListExperiment::deleteLine(int index)
{
    if (index < 0 || index >= count())
        return;
    QTextDocument &doc = *m_memo.document();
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

void MemoLineListExperiment::append(const QString &text)
{
    QTextDocument &doc = *m_memo.document();
    QTextCursor cursor(&doc);
    cursor.movePosition(QTextCursor::End);
    // A last line typed without a closing break gets one first. The cursor
    // turns CR LF, LF and CR alike into line breaks.
    const QString lead = endsWithEmptyBlock(doc) ? QString() : QStringLiteral("\n");
    cursor.insertText(lead + text + QLatin1Char('\n'));
}

QStringList MemoLineListExperiment::lines() const
{
    // Raw text: plain text would turn no-break spaces into spaces.
    const QString raw = m_memo.document()->toRawText();
    QStringList pieces = raw.split(QChar::ParagraphSeparator);
    if (pieces.last().isEmpty())
        pieces.removeLast();
    return pieces;
}

void MemoLineListExperiment::replaceLines(const QStringList &lines)
{
    // Trial: the document's own setPlainText. The box's also re-applies its
    // character format to the whole text, a second walk over every line.
    m_memo.document()->setPlainText(lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}
