// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: MIT

#include "memolinelist.h"

#include "memobox.h"

namespace {

QByteArray joinedLines(const QStringList &lines)
{
    QByteArray utf8;
    for (const QString &line : lines) {
        utf8 += MemoBox::utf8Of(line);
        utf8 += '\n';
    }
    return utf8;
}

// Rewriting the box costs about as much per kept line as deleting costs per
// taken line; past this share of taken lines a rewrite is the cheaper.
constexpr qsizetype kRewriteAbovePerMille = 50;

} // namespace

MemoLineList::MemoLineList(MemoBox &memo)
    : m_memo(memo)
{
}

QStringList MemoLineList::linesOf(const QByteArray &utf8)
{
    const QString text = MemoBox::textOf(utf8);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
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

QString MemoLineList::line(int index) const
{
    if (index < 0 || index >= count())
        return QString();
    const qsizetype start = lineStart(index);
    const qsizetype end = m_memo.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, index);
    const auto *bytes = reinterpret_cast<const char *>(
        m_memo.SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER,
                             static_cast<unsigned long>(start), long(end - start)));
    return MemoBox::textOf(QByteArrayView(bytes, end - start));
}

void MemoLineList::deleteLine(int index)
{
    if (index < 0 || index >= count())
        return;
    removeLines({index});
}

void MemoLineList::append(const QString &text)
{
    appendLines(linesOf(MemoBox::utf8Of(text) + '\n'));
}

void MemoLineList::appendLines(QStringList lines)
{
    // No lines add one blank line, like appending an empty text.
    QByteArray utf8 = lines.isEmpty() ? QByteArray("\n") : joinedLines(lines);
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
    if (positions.size() * 1000 > qsizetype(lineCount) * kRewriteAbovePerMille) {
        // Many lines go: copy the bytes of the lines that stay, as they are.
        const QByteArray all = m_memo.toUtf8();
        QByteArray kept;
        kept.reserve(all.size());
        qsizetype from = 0;
        for (const qsizetype position : positions) {
            kept.append(all.constData() + from, lineStart(position) - from);
            from = lineEnd(position);
        }
        kept.append(all.constData() + from, all.size() - from);
        // The last line may have lost its closing break with the line after it.
        if (!kept.isEmpty() && !kept.endsWith('\n') && !kept.endsWith('\r'))
            kept.append('\n');
        m_memo.replaceAll(kept);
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
