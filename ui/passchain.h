// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lineequality.h"
#include "memobox.h"
#include "reorderpass.h"
#include "sourcelines.h"

#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class LoadedDocument;
class PaintPacing;
class QStatusBar;
class SpokenNotice;

namespace platform {
class HandOffThreads;
}

// The status bar's text after a pass, ending in the target's line count.
QString targetCountMessage(int count);

// The chains of passes that Generate starts: what moves the names of the
// source box to the target box, pass after pass. The life of one pass, in
// four files:
//
//   1. startPass() (Generate, on the UI thread; ui/passchain.cpp) starts a
//      job on the pass thread (platform/threads/handoffthreads.cpp).
//   2. The job has takeSource() run on the UI thread: a copy of the source
//      box's text, or the lines the last pass left there while the box is
//      unchanged, and the case fold of the chain.
//   3. On the pass thread, workOut() plans the pass and makes the bytes both
//      boxes will hold (reorder/sourcelines.cpp: planPass(), writesOf()).
//      Meanwhile, as a chain starts, the UI thread makes room in the target
//      box for a big roster, and decodes the source's text while screen
//      readers listen.
//   4. The job hands write() to the UI thread and waits: the pass's one
//      unit of work on the boxes. It writes both boxes (ui/memobox.cpp),
//      starts the next pass through Generate while lines remain, and shows
//      the target's count; after the last pass of every chain, screen
//      readers are told that count too.
//
// Each pass is written as one unit: a pass never sees another half done. If
// anything changed the source box between the copy and the write, the pass
// is worked out again inside that unit from what the box holds.
class PassChain final : public QObject
{
    Q_OBJECT

public:
    // `generate` starts the next pass as pressing Generate does. The boxes,
    // the status bar and `threads` must outlive the chain.
    PassChain(MemoBox &source, MemoBox &target, QStatusBar &status,
              platform::HandOffThreads &threads, std::function<void()> generate,
              QObject *parent = nullptr);
    ~PassChain() override;

    // Generate: starts a pass, unless the chain was abandoned.
    void startPass();
    // Passes started and not yet written, of every chain.
    int passesToWrite() const { return m_passesToWrite; }
    // Drops every pass not yet written, for good: none touches the boxes
    // from now on. The chain takes passes again after resume().
    void abandon();
    void resume();

private:
    // A pass's source, taken on the UI thread.
    struct Source
    {
        quint64 revision = 0;
        // The box's text, or the lines the last pass left, when the box is
        // unchanged since.
        QByteArray text;
        std::optional<reorder::SourceLines> carried;
        reorder::CaseFold fold;
        // For a big source: the source box's next document, to be loaded
        // with its text after the pass; and, when the text was copied (as a
        // chain starts), room to be made in the target for all of it.
        std::shared_ptr<LoadedDocument> nextDocument;
        bool makesRoom = false;
        // Screen readers are told the writes: the pass decodes their texts.
        bool decodesWrites = false;
    };
    // A pass worked out from a Source, ready to be written.
    struct Work
    {
        quint64 sourceRevision = 0;
        reorder::PassPlan plan;
        reorder::PassWrites writes;
        std::shared_ptr<LoadedDocument> keptDocument;
        reorder::SourceLines linesAfter;
        // What the target box gets, for screen readers, when the source
        // asked for it.
        std::optional<QString> targetTold;
    };

    static bool isBig(qsizetype bytes);
    Source takeSource(bool withDocument);
    // Needs no box: runs on the pass thread.
    static Work workOut(Source source);
    bool sourceUnchanged(quint64 revision) const;
    void makeRoomForChain();
    void write(Work work);
    void passWritten();
    // No pass is left to write: the source box takes typing again.
    void endChains();

    MemoBox &m_source;
    MemoBox &m_target;
    QStatusBar &m_status;
    platform::HandOffThreads &m_threads;
    std::function<void()> m_generate;
    PaintPacing *m_paintPacing;
    // Tells screen readers the status bar's count when a chain ends.
    SpokenNotice *m_chainEnd;
    int m_passesToWrite = 0;
    bool m_abandoned = false;
    // Letter case is folded under the locale the chain started with.
    reorder::CaseFold m_fold;
    // What the last pass left in the source box, so that the next pass need
    // neither copy nor split it again while nobody has changed the box.
    struct Carried
    {
        quint64 revision = 0;
        reorder::SourceLines lines;
    };
    std::optional<Carried> m_carried;
};
