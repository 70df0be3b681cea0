// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "linebylinelist.h"
#include "memolinelist.h"

class MemoBox;

namespace testsupport {

// The window's text box as the line-by-line reference walks it: a line read
// straight out of the box's own line index, a line deleted in place.
class MemoLineByLine final : public LineByLineList
{
public:
    explicit MemoLineByLine(MemoBox &memo);

    QString line(int index) const override;
    void deleteLine(int index) override;

    int count() const override { return m_lines.count(); }
    void append(const QString &text) override { m_lines.append(text); }
    void appendLines(QStringList lines) override { m_lines.appendLines(std::move(lines)); }
    void appendLinesFrom(const reorder::LineList &from, const QList<qsizetype> &positions) override
    {
        m_lines.appendLinesFrom(from, positions);
    }
    QStringList lines() const override { return m_lines.lines(); }
    void replaceLines(const QStringList &lines) override { m_lines.replaceLines(lines); }
    void removeLines(const QList<qsizetype> &positions) override { m_lines.removeLines(positions); }

private:
    MemoBox &m_memo;
    MemoLineList m_lines;
};

} // namespace testsupport
