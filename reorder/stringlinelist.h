#pragma once

#include "linelist.h"

namespace reorder {

// A line list held in memory, for running passes without any window.
class StringLineList final : public LineList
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

} // namespace reorder
