// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lineequality.h"
#include "linelist.h"
#include "reorderpass.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QUtf8StringView>

#include <optional>

namespace reorder {

// The source's lines as a chain carries them from one pass to the next: the
// text they were read from, in UTF-8 as a text box keeps it, and where each
// line is in it. A million names are then one string, not a million, and
// walking them reads memory in order; each line is decoded only as it is
// read. Once a pass takes few of many lines, as over a roster of repeats
// that gives up one line of each name a pass, the lines are sorted into
// groups of equal lines: every later pass then reads group numbers instead
// of folding and comparing names, and stops as soon as it holds one line of
// every group left. Its plans are those planPass() makes of the same lines.
class SourceLines
{
public:
    SourceLines() = default;
    // Lines with no lone surrogate, which UTF-8 cannot hold.
    explicit SourceLines(const QStringList &lines, CaseFold fold = CaseFold());
    // The lines of a text in UTF-8, as lineSpans() finds them.
    static SourceLines ofText(QByteArray utf8, CaseFold fold = CaseFold());

    QStringList lines() const;
    // The lines at these positions, in their order.
    QStringList linesAt(const QList<qsizetype> &positions) const;
    qsizetype count() const { return m_spans.size(); }

    // The bytes of the lines at these positions (ascending), each ended by
    // LF, as a box holds lines written to it.
    QByteArray bytesAt(const QList<qsizetype> &positions) const;
    // In one walk: the bytes of the lines at these positions (ascending) and
    // of the others, each ended by LF.
    struct Split
    {
        QByteArray taken;
        QByteArray kept;
    };
    Split split(const QList<qsizetype> &positions) const;
    // Whether later passes read group numbers.
    bool isGrouped() const { return !m_groupOf.isEmpty(); }

    PassPlan planPass() const;
    // The lines the plan leaves. Takes them out where they are, so that a
    // pass that moves few lines costs little more than walking the rest once.
    SourceLines afterPass(const PassPlan &plan) &&;

private:
    QUtf8StringView lineAt(qsizetype position) const
    {
        return QUtf8StringView(m_text).sliced(m_spans.at(position).start,
                                              m_spans.at(position).length);
    }
    QByteArrayView bytesOfLine(qsizetype position) const
    {
        return QByteArrayView(m_text).sliced(m_spans.at(position).start,
                                             m_spans.at(position).length);
    }
    QString textAt(qsizetype position) const;
    void group();

    // Holds the lines taken out too; only the spans say which are left.
    QByteArray m_text;
    QList<LineSpan> m_spans;
    CaseFold m_fold;
    // Each line's group, -1 for a blank line; empty until grouped.
    QList<int> m_groupOf;
    // How many lines each group still has, and how many groups have any.
    QList<qsizetype> m_groupSizes;
    qsizetype m_groupsLeft = 0;
};

// The bytes a pass writes into the two boxes, made on the pass's own thread
// from the source's lines, so that the UI thread only hands them over.
struct PassWrites
{
    // The lines the pass takes, each ended by LF, for the end of the target.
    QByteArray taken;
    // The source's whole text after the pass, each line ended by LF, when
    // the source is rewritten whole; none when the lines taken are deleted
    // where they are.
    std::optional<QByteArray> kept;
};

// Deleting lines in place costs a move of the text after each line taken;
// past about one line in twenty, writing what stays anew is cheaper.
bool rewritesWhole(qsizetype taken, qsizetype lineCount);

// The writes of a plan made from these lines.
PassWrites writesOf(const SourceLines &lines, const PassPlan &plan);

// The text of the lines but those at these positions (ascending), each line
// ended by LF.
QByteArray textWithout(const SourceLines &lines, const QList<qsizetype> &positions);

} // namespace reorder
