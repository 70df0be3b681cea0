// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stringlinelist.h"

#include <utility>

namespace testsupport {

// Holds lines in a QStringList and cuts text into them by two rules: fromText drops one empty last
// piece, while append keeps it.
QStringList splitPieces(QStringView text)
{
    QStringList pieces;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r')
            continue;
        pieces.append(text.sliced(start, i - start).toString());
        // CR LF is one break: without this step "a\r\nb" would give an empty piece between a and
        // b.
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // After a final break, or for empty text, start equals size and this adds an empty piece, so
    // the result always has a last().
    pieces.append(text.sliced(start).toString());
    return pieces;
}

QStringList splitLines(QStringView text)
{
    QStringList pieces = splitPieces(text);
    // Only one piece goes: "a\n\n" keeps a and one empty line.
    if (pieces.last().isEmpty())
        pieces.removeLast();
    return pieces;
}

StringLineList::StringLineList(QStringList lines)
    : m_lines(std::move(lines))
{
}

StringLineList StringLineList::fromText(QStringView text)
{
    return StringLineList(splitLines(text));
}

int StringLineList::count() const
{
    return int(m_lines.size());
}

QString StringLineList::line(int index) const
{
    return m_lines.value(index);
}

void StringLineList::deleteLine(int index)
{
    if (index >= 0 && index < m_lines.size())
        m_lines.removeAt(index);
}

void StringLineList::append(const QString &text)
{
    // "a\n" adds two lines here, a and an empty one.
    m_lines.append(splitPieces(text));
}

void StringLineList::appendLines(QStringList lines)
{
    // An empty list still adds one empty line, as append does for empty text.
    if (lines.isEmpty())
        m_lines.append(QString());
    else
        m_lines.append(std::move(lines));
}

QStringList StringLineList::lines() const
{
    return m_lines;
}

void StringLineList::replaceLines(const QStringList &lines)
{
    m_lines = lines;
}

} // namespace testsupport
