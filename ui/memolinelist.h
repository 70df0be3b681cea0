// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "linelist.h"
#include "reorderpass.h"
#include "sourcelines.h"

#include <QByteArray>

#include <memory>
#include <optional>

class LoadedDocument;
class MemoBox;

// The lines of a text box. Whatever it writes ends with a line break, as a
// box does after lines are added to it, so that a blank last line still
// counts as a line. Its writes are not steps the user can undo.
class MemoLineList final : public reorder::LineList
{
public:
    explicit MemoLineList(MemoBox &memo);

    // The lines of a box's text: CR LF, LF and CR each end a line. Needs no
    // box, so that it can run on another thread from a copy of the text.
    static QStringList linesOf(const QByteArray &utf8);

    // The bytes a pass writes, made ahead on the pass's own thread from a
    // copy of the source's text, so that the UI thread only hands them to
    // the boxes. Valid only while the source is what was copied.
    struct PreparedWrites
    {
        // Where the lines the pass takes are in the source.
        QList<qsizetype> takenAt;
        // The source's whole text after the pass, when it is rewritten whole
        // rather than the lines taken deleted where they are.
        std::optional<QByteArray> sourceAfter;
        // The source box's next document, holding sourceAfter, when it was
        // made and loaded ahead.
        std::shared_ptr<LoadedDocument> sourceDocument;
        QByteArray appendedUtf8;
    };
    // From the source's text, when at hand, or else from its lines.
    static PreparedWrites prepareWrites(const std::optional<QByteArray> &sourceText,
                                        const reorder::SourceLines &sourceLines,
                                        const reorder::PassPlan &plan);
    // Takes these bytes for the removal or append of the lines at the
    // positions they were made for; whoever hands them over vouches that
    // the source is still the text they were made from.
    void usePrepared(const PreparedWrites &writes);

    int count() const override;
    void append(const QString &text) override;
    void appendLines(QStringList lines) override;
    void appendLinesFrom(const reorder::LineList &from, const QList<qsizetype> &positions) override;
    QStringList lines() const override;
    void replaceLines(const QStringList &lines) override;
    void removeLines(const QList<qsizetype> &positions) override;

private:
    static bool rewritesWhole(qsizetype removed, qsizetype lineCount);
    static QByteArray textWithout(const QByteArray &utf8, const QList<qsizetype> &positions);
    // A text's bytes parted into the lines at these positions, each ended
    // with LF, and the rest, as they were.
    struct SplitText
    {
        QByteArray kept;
        QByteArray taken;
    };
    static SplitText splitText(const QByteArray &utf8, const QList<qsizetype> &positions);
    // Ends the text with a line break first where it has none.
    void appendText(QByteArray utf8);
    qsizetype lineStart(qsizetype index) const;
    qsizetype lineEnd(qsizetype index) const;
    bool endsWithBreak() const;

    MemoBox &m_memo;
    PreparedWrites m_prepared;
};
