// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memolinelist.h"

#include "memobox.h"
#include "sourcelines.h"

namespace {

QByteArray joinedLines(const QStringList &lines)
{
    // One conversion of the whole text, not one a line.
    if (lines.isEmpty())
        return QByteArray();
    // The break after the last line tells one blank line from no lines: a list holding one empty
    // string gives "\n", an empty list gives no bytes at all.
    return MemoBox::utf8Of(QString(lines.join(u'\n') + u'\n'));
}

} // namespace

MemoLineList::MemoLineList(MemoBox &memo)
    : m_memo(memo)
{
}

QStringList MemoLineList::linesOf(const QByteArray &utf8)
{
    return reorder::SourceLines::ofText(utf8).lines();
}

int MemoLineList::count() const
{
    return m_memo.lineCount();
}

void MemoLineList::append(const QString &text)
{
    // The added break ends the text's last line, so "a\r\nb" is split into "a" and "b", and an
    // empty text into one blank line.
    appendLines(linesOf(MemoBox::utf8Of(text) + '\n'));
}

void MemoLineList::appendLines(QStringList lines)
{
    // No lines add one blank line, like appending an empty text.
    m_memo.appendLines(lines.isEmpty() ? QByteArray("\n") : joinedLines(lines));
}

QStringList MemoLineList::lines() const
{
    return linesOf(m_memo.toUtf8());
}

// An empty list replaces the text with nothing, whereas appendLines() turns one into a blank line.
void MemoLineList::replaceLines(const QStringList &lines)
{
    m_memo.replaceAll(joinedLines(lines));
}

// Both ways of removing get the whole list in one call, so the positions count lines as they stood
// before any was removed.
void MemoLineList::removeLines(const QList<qsizetype> &positions)
{
    if (positions.isEmpty())
        return;
    if (reorder::rewritesWhole(positions.size(), m_memo.lineCount())) {
        m_memo.replaceAll(
            reorder::textWithout(reorder::SourceLines::ofText(m_memo.toUtf8()), positions));
        return;
    }
    m_memo.removeLines(positions);
}
