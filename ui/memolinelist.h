// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: MIT

#pragma once

#include "linelist.h"

class QPlainTextEdit;

// The lines of a text box. Whatever it writes ends with a line break, as a
// box does after lines are added to it, so that a blank last line still
// counts as a line. Its writes are not steps the user can undo: a write
// clears the box's undo history and records nothing in it.
class MemoLineList final : public reorder::LineList
{
public:
    explicit MemoLineList(QPlainTextEdit &memo);

    int count() const override;
    QString line(int index) const override;
    void deleteLine(int index) override;
    void append(const QString &text) override;
    QStringList lines() const override;
    void replaceLines(const QStringList &lines) override;

private:
    QPlainTextEdit &m_memo;
};
