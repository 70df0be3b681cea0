// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "linelist.h"

namespace reorder {

namespace {

template<typename Text>
QList<LineSpan> spansOf(Text text)
{
    const qsizetype size = text.size();
    // A CR right before an LF is no break of its own, so CR LF counts once, at the LF. In "a\r\nb"
    // the only break is at 2, and the spans are {0, 1} and {3, 1}.
    const auto isBreak = [&](qsizetype i) {
        return text[i] == u'\n' || (text[i] == u'\r' && (i + 1 == size || text[i + 1] != u'\n'));
    };
    // Sized once: growing a list of a million lines moves it again and again.
    qsizetype breaks = 0;
    for (qsizetype i = 0; i < size; ++i)
        breaks += isBreak(i);
    QList<LineSpan> spans;
    spans.reserve(breaks + 1);
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (!isBreak(i))
            continue;
        // A CR LF ends at its LF; the line ends before the CR.
        const qsizetype end = text[i] == u'\n' && i > start && text[i - 1] == u'\r' ? i - 1 : i;
        spans.append({start, end - start});
        start = i + 1;
    }
    // Text after the last break is a line too. After a closing break start equals size, so "a\n"
    // gives one line and an empty text none.
    if (start < size)
        spans.append({start, size - start});
    return spans;
}

} // namespace

QList<LineSpan> lineSpans(QStringView text)
{
    return spansOf(text);
}

QList<LineSpan> lineSpans(QByteArrayView utf8)
{
    return spansOf(utf8);
}

QStringList linesWithout(const QStringList &lines, const QList<qsizetype> &positions)
{
    QStringList kept;
    kept.reserve(lines.size() - positions.size());
    auto next = positions.cbegin();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (next != positions.cend() && *next == i)
            ++next;
        else
            kept.append(lines.at(i));
    }
    return kept;
}

QStringList linesAt(const QStringList &lines, const QList<qsizetype> &positions)
{
    QStringList picked;
    picked.reserve(positions.size());
    for (const qsizetype position : positions)
        picked.append(lines.at(position));
    return picked;
}

void LineList::appendLinesFrom(const LineList &from, const QList<qsizetype> &positions)
{
    appendLines(linesAt(from.lines(), positions));
}

void LineList::removeLines(const QList<qsizetype> &positions)
{
    // With nothing to take out, the whole text is not written again.
    if (!positions.isEmpty())
        replaceLines(linesWithout(lines(), positions));
}

} // namespace reorder
