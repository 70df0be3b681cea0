// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace reorder {

// The lines of a box of text. A final empty piece after a closing line break
// is not a line, so "a\r\nb\r\n" holds two lines and an empty text none.
class LineList
{
public:
    virtual ~LineList() = default;

    virtual int count() const = 0;
    // Adds one line per piece between line breaks; an empty text adds one blank line.
    virtual void append(const QString &text) = 0;
    // The same as appending the lines joined by line breaks (so no lines add
    // one blank line); a list in memory takes them without joining and
    // splitting again.
    virtual void appendLines(QStringList lines) { append(lines.join(u'\n')); }
    // Appends the lines of `from` at these positions (ascending, each below
    // its count), in their order: the lines a pass moves, before the source
    // loses them.
    virtual void appendLinesFrom(const LineList &from, const QList<qsizetype> &positions);

    // A pass works on a copy of the lines: one read of all of them, then one
    // write of those left. Going line by line through a text box is quadratic.
    virtual QStringList lines() const = 0;
    virtual void replaceLines(const QStringList &lines) = 0;
    // Takes out the lines at these positions (ascending, each below the
    // count) and leaves the others as they are. A text box rewrites only
    // what it must: a pass over a roster of repeats takes few lines of many.
    virtual void removeLines(const QList<qsizetype> &positions);
};

// Where each line of a text is, as a box of text holds its lines: CR LF, LF
// and CR each end one. In UTF-16 code units, or in bytes of UTF-8.
struct LineSpan
{
    qsizetype start;
    qsizetype length;
};
QList<LineSpan> lineSpans(QStringView text);
QList<LineSpan> lineSpans(QByteArrayView utf8);

// The lines but those at these positions (ascending).
QStringList linesWithout(const QStringList &lines, const QList<qsizetype> &positions);
// The lines at these positions, in their order.
QStringList linesAt(const QStringList &lines, const QList<qsizetype> &positions);

} // namespace reorder
