// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "linebylinelist.h"

#include <QMetaObject>

class QPlainTextEdit;

// The lines of the toolkit's own plain text box, as the window kept them
// before its boxes indexed their lines: the peer the window's boxes are
// measured against. Whatever it writes ends with a line break, so that a
// blank last line still counts as a line, and its writes are not steps the
// user can undo: a write clears the box's history and records nothing in it.
// A pass costs it what it cost the window then: one read of all lines and
// one rewrite of those that stay.
class PlainTextLineList final : public testsupport::LineByLineList
{
public:
    explicit PlainTextLineList(QPlainTextEdit &box);
    ~PlainTextLineList() override;
    PlainTextLineList(const PlainTextLineList &) = delete;
    PlainTextLineList &operator=(const PlainTextLineList &) = delete;

    int count() const override;
    QString line(int index) const override;
    void deleteLine(int index) override;
    void append(const QString &text) override;
    QStringList lines() const override;
    void replaceLines(const QStringList &lines) override;
    void removeLines(const QList<qsizetype> &positions) override;

private:
    QPlainTextEdit &m_box;
    // The lines last read, until the text changes: a pass reads the source
    // once, and the lines it then takes out are out of that same read.
    mutable QStringList m_read;
    mutable bool m_readValid = false;
    QMetaObject::Connection m_changed;
};
