// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sourcelines.h"

#include "lineequality.h"
#include "passwalk.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace reorder {

namespace {

// Takes out the elements at these positions (ascending), moving the others up.
template<typename T>
void eraseAt(QList<T> &list, const QList<qsizetype> &positions)
{
    if (positions.isEmpty())
        return;
    auto out = list.begin() + positions.first();
    for (qsizetype i = 0; i < positions.size(); ++i) {
        const auto from = list.begin() + positions.at(i) + 1;
        const auto to = i + 1 < positions.size() ? list.begin() + positions.at(i + 1) : list.end();
        out = std::move(from, to, out);
    }
    list.resize(out - list.begin());
    // A pass takes up to half the lines: what it leaves need not keep room
    // for all of them for the rest of the chain.
    if (list.size() < list.capacity() / 2)
        list.squeeze();
}

// A pass that takes at most one line in this many is one over a roster of
// repeats. The walk that made it saw every line left but those it skipped,
// one after each it took: so at most twice as many groups as lines taken
// remain, and grouping them costs one fold of each line and a small table.
constexpr qsizetype kFewTakenPerLine = 16;

} // namespace

SourceLines::SourceLines(const QStringList &lines, CaseFold fold)
    : m_fold(std::move(fold))
{
    m_spans.reserve(lines.size());
    for (const QString &line : lines) {
        const QByteArray utf8 = line.toUtf8();
        m_spans.append({m_text.size(), utf8.size()});
        m_text += utf8;
    }
}

SourceLines SourceLines::ofText(QByteArray utf8, CaseFold fold)
{
    SourceLines lines;
    lines.m_spans = lineSpans(utf8);
    lines.m_text = std::move(utf8);
    lines.m_fold = std::move(fold);
    return lines;
}

QString SourceLines::textAt(qsizetype position) const
{
    QString text;
    utf16Of(lineAt(position), text);
    return text;
}

QStringList SourceLines::lines() const
{
    QStringList lines;
    lines.reserve(m_spans.size());
    for (qsizetype i = 0; i < m_spans.size(); ++i)
        lines.append(textAt(i));
    return lines;
}

QStringList SourceLines::linesAt(const QList<qsizetype> &positions) const
{
    QStringList lines;
    lines.reserve(positions.size());
    for (const qsizetype position : positions)
        lines.append(textAt(position));
    return lines;
}

QByteArray SourceLines::bytesAt(const QList<qsizetype> &positions) const
{
    qsizetype size = positions.size();
    for (const qsizetype position : positions)
        size += m_spans.at(position).length;
    QByteArray bytes;
    bytes.reserve(size);
    for (const qsizetype position : positions)
        bytes.append(bytesOfLine(position)).append('\n');
    return bytes;
}

SourceLines::Split SourceLines::split(const QList<qsizetype> &positions) const
{
    Q_ASSERT(std::is_sorted(positions.cbegin(), positions.cend()));
    // Room for the most either can take; pages never written cost nothing.
    Split split;
    split.taken.reserve(m_text.size() + positions.size());
    split.kept.reserve(m_text.size() + m_spans.size());
    auto next = positions.cbegin();
    for (qsizetype i = 0; i < m_spans.size(); ++i) {
        const bool taken = next != positions.cend() && *next == i;
        if (taken)
            ++next;
        (taken ? split.taken : split.kept).append(bytesOfLine(i)).append('\n');
    }
    Q_ASSERT(next == positions.cend());
    return split;
}

void SourceLines::group()
{
    LineGroups groups(m_fold);
    m_groupOf.resize(m_spans.size());
    for (qsizetype i = 0; i < m_spans.size(); ++i)
        m_groupOf[i] = m_spans.at(i).length == 0 ? -1 : int(groups.groupOf(lineAt(i)));
    m_groupSizes.fill(0, groups.count());
    for (const int group : std::as_const(m_groupOf)) {
        if (group >= 0)
            ++m_groupSizes[group];
    }
    m_groupsLeft = groups.count();
}

PassPlan SourceLines::planPass() const
{
    if (m_groupOf.isEmpty())
        return planWalk(
            m_spans.size(), [this](qsizetype p) { return lineAt(p); }, m_fold);
    // The same walk as planPass()'s, over group numbers.
    const qsizetype n = m_spans.size();
    PassPlan plan;
    plan.sourceCount = n;
    std::vector<bool> inPass(m_groupSizes.size());
    for (qsizetype p = 0; p < n && plan.takenAt.size() < m_groupsLeft;) {
        const int group = m_groupOf.at(p);
        if (group >= 0 && !inPass[group]) {
            inPass[group] = true;
            plan.takenAt.append(p);
            p += 2;
        } else {
            ++p;
        }
    }
    return plan;
}

SourceLines SourceLines::afterPass(const PassPlan &plan) &&
{
    SourceLines after(std::move(*this));
    eraseAt(after.m_spans, plan.takenAt);
    if (!after.m_groupOf.isEmpty()) {
        for (const qsizetype position : plan.takenAt) {
            if (--after.m_groupSizes[after.m_groupOf.at(position)] == 0)
                --after.m_groupsLeft;
        }
        eraseAt(after.m_groupOf, plan.takenAt);
    } else if (plan.takenAt.size() * kFewTakenPerLine <= after.m_spans.size()) {
        after.group();
    }
    return after;
}

bool rewritesWhole(qsizetype taken, qsizetype lineCount)
{
    return taken * 20 > lineCount;
}

PassWrites writesOf(const SourceLines &lines, const PassPlan &plan)
{
    Q_ASSERT(plan.sourceCount == lines.count());
    PassWrites writes;
    if (!rewritesWhole(plan.takenAt.size(), plan.sourceCount)) {
        writes.taken = lines.bytesAt(plan.takenAt);
        return writes;
    }
    SourceLines::Split split = lines.split(plan.takenAt);
    writes.taken = std::move(split.taken);
    writes.kept = std::move(split.kept);
    return writes;
}

QByteArray textWithout(const SourceLines &lines, const QList<qsizetype> &positions)
{
    return lines.split(positions).kept;
}

} // namespace reorder
