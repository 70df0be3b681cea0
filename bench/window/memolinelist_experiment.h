// A trial copy of ui/memolinelist.h for bench_window --experiment.
#pragma once

#include "linelist.h"

class QPlainTextEdit;

// The lines of a text box. Whatever it writes ends with a line break, as a
// box does after lines are added to it, so that a blank last line still
// counts as a line.
class MemoLineListExperiment final : public reorder::LineList
{
public:
    explicit MemoLineListExperiment(QPlainTextEdit &memo);

    int count() const override;
    QString line(int index) const override;
    void deleteLine(int index) override;
    void append(const QString &text) override;
    QStringList lines() const override;
    void replaceLines(const QStringList &lines) override;

private:
    QPlainTextEdit &m_memo;
};
