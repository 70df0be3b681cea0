// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memolinelist.h"

#include "loadeddocument.h"
#include "memobox.h"

#include <utility>

namespace {

QByteArray joinedLines(const QStringList &lines)
{
    // One conversion of the whole text, not one a line.
    if (lines.isEmpty())
        return QByteArray();
    return MemoBox::utf8Of(QString(lines.join(u'\n') + u'\n'));
}

// Where the line starting at `start` ends, its break included.
qsizetype nextLineStart(const QByteArray &utf8, qsizetype start)
{
    const char *const begin = utf8.constData();
    const char *const end = begin + utf8.size();
    for (const char *p = begin + start; p != end; ++p) {
        if (*p == '\n')
            return p + 1 - begin;
        if (*p == '\r')
            return (p + 1 != end && p[1] == '\n' ? p + 2 : p + 1) - begin;
    }
    return utf8.size();
}

} // namespace

bool MemoLineList::rewritesWhole(qsizetype removed, qsizetype lineCount)
{
    // Deleting in place costs a move of the text after each line taken;
    // past about one line in twenty, writing what stays anew is cheaper.
    return removed * 20 > lineCount;
}

QByteArray MemoLineList::textWithout(const QByteArray &utf8, const QList<qsizetype> &positions)
{
    return splitText(utf8, positions).kept;
}

MemoLineList::SplitText MemoLineList::splitText(const QByteArray &utf8,
                                                const QList<qsizetype> &positions)
{
    // The bytes of both kinds of line, copied as they are: converting them
    // to text and back would cost more than the pass.
    SplitText split;
    // Room for the most either can take; pages never written cost nothing.
    split.kept.reserve(utf8.size() + 1);
    split.taken.reserve(utf8.size() + positions.size());
    qsizetype line = 0, start = 0, keptFrom = 0;
    for (const qsizetype position : positions) {
        for (; line < position; ++line)
            start = nextLineStart(utf8, start);
        split.kept.append(utf8.constData() + keptFrom, start - keptFrom);
        const qsizetype next = nextLineStart(utf8, start);
        qsizetype end = next;
        if (end > start && utf8.at(end - 1) == '\n')
            --end;
        if (end > start && utf8.at(end - 1) == '\r')
            --end;
        split.taken.append(utf8.constData() + start, end - start).append('\n');
        start = keptFrom = next;
        ++line;
    }
    split.kept.append(utf8.constData() + keptFrom, utf8.size() - keptFrom);
    // The last line may have lost its closing break with the line after it.
    if (!split.kept.isEmpty() && !split.kept.endsWith('\n') && !split.kept.endsWith('\r'))
        split.kept.append('\n');
    return split;
}

MemoLineList::PreparedWrites MemoLineList::prepareWrites(
    const std::optional<QByteArray> &sourceText, const reorder::SourceLines &sourceLines,
    const reorder::PassPlan &plan)
{
    PreparedWrites writes;
    writes.takenAt = plan.takenAt;
    if (rewritesWhole(plan.takenAt.size(), plan.sourceCount)) {
        if (sourceText) {
            // One walk through the source's bytes gives both boxes theirs.
            SplitText split = splitText(*sourceText, plan.takenAt);
            writes.sourceAfter = std::move(split.kept);
            writes.appendedUtf8 = std::move(split.taken);
            return writes;
        }
        writes.sourceAfter = joinedLines(reorder::linesWithout(sourceLines.lines(), plan.takenAt));
    }
    writes.appendedUtf8 = joinedLines(sourceLines.linesAt(plan.takenAt));
    return writes;
}

void MemoLineList::usePrepared(const PreparedWrites &writes)
{
    m_prepared = writes;
}

MemoLineList::MemoLineList(MemoBox &memo)
    : m_memo(memo)
{
}

QStringList MemoLineList::linesOf(const QByteArray &utf8)
{
    const QString text = MemoBox::textOf(utf8);
    const QList<reorder::LineSpan> spans = reorder::lineSpans(text);
    QStringList lines;
    lines.reserve(spans.size());
    for (const reorder::LineSpan &span : spans)
        lines.append(text.mid(span.start, span.length));
    return lines;
}

bool MemoLineList::endsWithBreak() const
{
    const long length = m_memo.length();
    if (length == 0)
        return true;
    const int last = int(m_memo.SendScintilla(QsciScintillaBase::SCI_GETCHARAT, length - 1));
    return last == '\n' || last == '\r';
}

qsizetype MemoLineList::lineStart(qsizetype index) const
{
    return m_memo.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, long(index));
}

qsizetype MemoLineList::lineEnd(qsizetype index) const
{
    // Where the next line starts: the line's text and its break.
    return index + 1 < m_memo.lines() ? lineStart(index + 1) : m_memo.length();
}

int MemoLineList::count() const
{
    // The component counts the empty piece after a closing break as a line.
    return m_memo.lines() - (endsWithBreak() ? 1 : 0);
}

void MemoLineList::append(const QString &text)
{
    appendLines(linesOf(MemoBox::utf8Of(text) + '\n'));
}

void MemoLineList::appendLines(QStringList lines)
{
    // No lines add one blank line, like appending an empty text.
    appendText(lines.isEmpty() ? QByteArray("\n") : joinedLines(lines));
}

void MemoLineList::appendLinesFrom(const reorder::LineList &from, const QList<qsizetype> &positions)
{
    if (positions != m_prepared.takenAt || m_prepared.appendedUtf8.isEmpty()) {
        reorder::LineList::appendLinesFrom(from, positions);
        return;
    }
    appendText(std::exchange(m_prepared.appendedUtf8, {}));
}

void MemoLineList::appendText(QByteArray utf8)
{
    // A last line typed without a closing break gets one first.
    if (!endsWithBreak())
        utf8.prepend('\n');
    m_memo.appendUtf8(utf8);
}

QStringList MemoLineList::lines() const
{
    return linesOf(m_memo.toUtf8());
}

void MemoLineList::replaceLines(const QStringList &lines)
{
    m_memo.replaceAll(joinedLines(lines));
}

void MemoLineList::removeLines(const QList<qsizetype> &positions)
{
    if (positions.isEmpty())
        return;
    const qsizetype lineCount = m_memo.lines();
    if (m_prepared.sourceAfter && positions == m_prepared.takenAt) {
        const std::shared_ptr<LoadedDocument> loaded = std::exchange(m_prepared.sourceDocument, {});
        m_memo.replaceAll(*std::exchange(m_prepared.sourceAfter, std::nullopt), loaded.get());
        return;
    }
    if (rewritesWhole(positions.size(), lineCount)) {
        m_memo.replaceAll(textWithout(m_memo.toUtf8(), positions));
        return;
    }
    QList<MemoBox::ByteRange> ranges;
    ranges.reserve(positions.size());
    for (const qsizetype position : positions) {
        const qsizetype start = lineStart(position);
        ranges.append({start, lineEnd(position) - start});
    }
    const bool lastGoes = positions.last() + 1 >= lineCount - (endsWithBreak() ? 1 : 0);
    m_memo.deleteRanges(ranges);
    // Taking the last line of a text without a closing break leaves the one
    // before it without its break.
    if (lastGoes && !endsWithBreak())
        m_memo.appendUtf8("\n");
}
