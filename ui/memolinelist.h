// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "linelist.h"

#include <QByteArray>

class MemoBox;

// The lines of a text box, as a line list. Whatever it writes ends with a
// line break, as a box does after lines are added to it, so that a blank
// last line still counts as a line. Its writes are not steps the user can
// undo.
class MemoLineList final : public reorder::LineList
{
public:
    explicit MemoLineList(MemoBox &memo);

    // The lines of a box's text: CR LF, LF and CR each end a line.
    static QStringList linesOf(const QByteArray &utf8);

    int count() const override;
    void append(const QString &text) override;
    void appendLines(QStringList lines) override;
    QStringList lines() const override;
    void replaceLines(const QStringList &lines) override;
    void removeLines(const QList<qsizetype> &positions) override;

private:
    MemoBox &m_memo;
};
