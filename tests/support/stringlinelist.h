// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "linebylinelist.h"

#include <QStringView>

namespace testsupport {

// Pieces between line breaks (CR LF, or a lone LF or CR), the last one
// included even when empty.
QStringList splitPieces(QStringView text);

// The lines a text holds: its pieces without an empty last one.
QStringList splitLines(QStringView text);

// A line list held in memory, so that passes can run without any window.
class StringLineList final : public LineByLineList
{
public:
    StringLineList() = default;
    explicit StringLineList(QStringList lines);
    static StringLineList fromText(QStringView text);

    int count() const override;
    QString line(int index) const override;
    void deleteLine(int index) override;
    void append(const QString &text) override;
    void appendLines(QStringList lines) override;
    QStringList lines() const override;
    void replaceLines(const QStringList &lines) override;

private:
    QStringList m_lines;
};

} // namespace testsupport
