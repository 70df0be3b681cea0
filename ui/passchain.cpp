// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passchain.h"

#include "casing/localecase.h"
#include "loadeddocument.h"
#include "memobox.h"
#include "paintpacing.h"
#include "screenreaders.h"
#include "threads/handoffthreads.h"

#include <QLocale>
#include <QPointer>
#include <QStatusBar>
#include <QThread>

#include <utility>

QString targetCountMessage(int count)
{
    return QStringLiteral("排序后:") + QString::number(count);
}

PassChain::PassChain(MemoBox &source, MemoBox &target, QStatusBar &status,
                     platform::HandOffThreads &threads, std::function<void()> generate,
                     QObject *parent)
    : QObject(parent)
    , m_source(source)
    , m_target(target)
    , m_status(status)
    , m_threads(threads)
    , m_generate(std::move(generate))
    , m_paintPacing(new PaintPacing({&source, &target, &status}, {}, this))
    , m_chainEnd(new SpokenNotice(&status))
{
}

PassChain::~PassChain() = default;

bool PassChain::isBig(qsizetype bytes)
{
    // From here on, room in the target is made ahead of a chain's writes,
    // and the source's next text is loaded on the pass thread. Below,
    // neither is worth its cost.
    return bytes >= 64 * 1024;
}

bool PassChain::sourceUnchanged(quint64 revision) const
{
    return m_source.revision() == revision;
}

void PassChain::startPass()
{
    Q_ASSERT(QThread::currentThread() == thread());
    if (m_abandoned)
        return;
    if (m_passesToWrite++ == 0) {
        // Names are equal when they match ignoring letter case under the
        // user's locale, as the system writes that locale's lower case
        // (Qt's own ignores the locale on Windows). Made here, on the UI
        // thread, for every pass of the chain.
        m_fold = reorder::CaseFold(QLocale(), platform::lowerUnderLocale);
        m_carried.reset();
        // A name typed into the source box while passes rewrite it would be
        // taken in pieces, a letter or two a pass: the box takes no typing
        // until the last pass of every chain has been written.
        m_source.setReadOnly(true);
        m_paintPacing->setActive(true);
    }
    // The pass is worked out on the pass thread from a copy of the source,
    // so that the UI thread only copies the text and then writes the result.
    // The job holds no reference to the chain: it may go while the job runs.
    m_threads.startWorker([chain = QPointer<PassChain>(this)](platform::UiThread &ui) {
        std::optional<std::optional<Source>> source = ui.run([chain]() -> std::optional<Source> {
            if (!chain)
                return std::nullopt;
            return chain->takeSource(true);
        });
        if (!source || !*source)
            return;
        // Growing a big text touches fresh memory, which costs about as much
        // as the write: the UI thread makes room for it while this thread
        // works the pass out.
        if ((*source)->makesRoom) {
            ui.post([chain] {
                if (chain)
                    chain->makeRoomForChain();
            });
        }
        // Screen readers hear of the source's first rewrite with the whole
        // text it replaces: the UI thread, idle until the pass is worked
        // out, decodes it from the box meanwhile.
        if ((*source)->decodesWrites && !(*source)->carried) {
            ui.post([chain] {
                if (chain)
                    chain->m_source.decodeTextAhead();
            });
        }
        Work work = workOut(std::move(**source));
        ui.runAndWait([chain, work = std::move(work)]() mutable {
            if (chain)
                chain->write(std::move(work));
        });
    });
}

PassChain::Source PassChain::takeSource(bool withDocument)
{
    Q_ASSERT(QThread::currentThread() == thread());
    Source source;
    source.revision = m_source.revision();
    source.fold = m_fold;
    if (m_carried && sourceUnchanged(m_carried->revision))
        source.carried = std::exchange(m_carried, std::nullopt)->lines;
    else
        source.text = m_source.toUtf8();
    if (withDocument && isBig(m_source.length())) {
        source.nextDocument = m_source.newDocument();
        source.makesRoom = !source.carried;
    }
    source.decodesWrites = MemoBox::tellsWrites();
    return source;
}

PassChain::Work PassChain::workOut(Source source)
{
    Work work;
    work.sourceRevision = source.revision;
    reorder::SourceLines lines = source.carried
        ? std::move(*source.carried)
        : reorder::SourceLines::ofText(std::move(source.text), source.fold);
    work.plan = lines.planPass();
    work.writes = reorder::writesOf(lines, work.plan);
    // A box that takes its text whole builds its index of line starts as it
    // goes: here, rather than on the UI thread.
    if (work.writes.kept && source.nextDocument && source.nextDocument->load(*work.writes.kept))
        work.keptDocument = std::move(source.nextDocument);
    // What the target box gets, as screen readers are told it, decoded here
    // rather than on the UI thread. The source box, read-only through the
    // chain, holds its writes back from its first rewrite on and reads the
    // text they lead to when it tells them.
    if (source.decodesWrites && !work.plan.takenAt.isEmpty())
        work.targetTold = MemoBox::textOf(work.writes.taken);
    work.linesAfter = std::move(lines).afterPass(work.plan);
    return work;
}

void PassChain::makeRoomForChain()
{
    // Every line of the source ends up in the target, ended by an LF, which
    // is no longer than the break it had but for the last line, and one
    // break may go before them.
    m_target.reserveForAppending(m_source.length() + 2);
}

void PassChain::write(Work work)
{
    Q_ASSERT(QThread::currentThread() == thread());
    Q_ASSERT(m_passesToWrite > 0);
    // Something got in between and changed the source box: the plan no
    // longer fits it, and the pass is worked out again from what it holds.
    if (!sourceUnchanged(work.sourceRevision))
        work = workOut(takeSource(false));
    m_paintPacing->aboutToChange();
    if (!work.plan.takenAt.isEmpty()) {
        m_target.appendLines(work.writes.taken, std::move(work.targetTold));
        if (work.writes.kept)
            m_source.replaceAll(*work.writes.kept, std::move(work.keptDocument));
        else
            m_source.removeLines(work.plan.takenAt);
    }
    const int targetCount = m_target.lineCount();
    m_carried = Carried{m_source.revision(), std::move(work.linesAfter)};
    // The next pass starts before this one shows its count.
    if (reorder::continuesChain(work.plan))
        m_generate();
    // A message with no time-out spans the whole bar and stays.
    const QString message = targetCountMessage(targetCount);
    m_status.showMessage(message);
    // No pass is left to write: the last chain has ended, and a screen
    // reader says so once, whichever control has the focus. The status
    // bar's own change is spoken only when it has the focus itself.
    if (m_passesToWrite == 1)
        m_chainEnd->announce(message);
    passWritten();
}

void PassChain::passWritten()
{
    if (--m_passesToWrite == 0)
        endChains();
}

void PassChain::endChains()
{
    m_source.setReadOnly(false);
    m_paintPacing->setActive(false);
}

void PassChain::abandon()
{
    Q_ASSERT(QThread::currentThread() == thread());
    m_abandoned = true;
    m_threads.shutdown();
    m_carried.reset();
    if (std::exchange(m_passesToWrite, 0) > 0)
        endChains();
}

void PassChain::resume()
{
    Q_ASSERT(QThread::currentThread() == thread());
    m_abandoned = false;
    m_threads.resume();
}
