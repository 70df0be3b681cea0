#include "experimentchains.h"

#include "memolinelist.h"
#include "reorderpass.h"
#include "stringlinelist.h"
#include "windowfixture.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

QString countMessage(int count)
{
    return QStringLiteral("排序后:") + QString::number(count);
}

// Passes every call on and adds up the time each kind of call takes.
class TimedLineList final : public reorder::LineList
{
public:
    TimedLineList(reorder::LineList &inner, PassPhases &phases)
        : m_inner(inner)
        , m_phases(phases)
    {
    }

    int count() const override { return m_inner.count(); }
    QString line(int index) const override { return m_inner.line(index); }
    void deleteLine(int index) override { m_inner.deleteLine(index); }
    void append(const QString &text) override
    {
        const Clock::time_point start = Clock::now();
        m_inner.append(text);
        m_phases.append += msSince(start);
    }
    QStringList lines() const override
    {
        const Clock::time_point start = Clock::now();
        QStringList all = m_inner.lines();
        m_phases.read += msSince(start);
        return all;
    }
    void replaceLines(const QStringList &lines) override
    {
        const Clock::time_point start = Clock::now();
        m_inner.replaceLines(lines);
        m_phases.replace += msSince(start);
    }

private:
    reorder::LineList &m_inner;
    PassPhases &m_phases;
};

// The window's pass as it is, on a line list of choice.
template<typename List>
class ListChain final : public ExperimentChain, private reorder::PassHost
{
public:
    explicit ListChain(Window &window)
        : m_window(window)
    {
    }

    void press() override { startNextPass(); }
    const std::vector<PassPhases> &phases() const override { return m_phases; }

private:
    void startNextPass() override
    {
        m_window.threads.start([form = QPointer<QObject>(&m_window.form), this] {
            if (form)
                runPass();
        });
    }
    void showTargetCount(int count) override { m_window.status->showMessage(countMessage(count)); }

    void runPass()
    {
        const Clock::time_point start = Clock::now();
        m_phases.emplace_back();
        // By index: a pass started from inside this one may add to m_phases.
        const std::size_t index = m_phases.size() - 1;
        PassPhases phases;
        {
            List sourceBox(*m_window.source);
            List targetBox(*m_window.target);
            TimedLineList source(sourceBox, phases);
            TimedLineList target(targetBox, phases);
            reorder::ReorderPass(source, target, *this);
        }
        phases.whole = msSince(start);
        m_phases[index] = phases;
    }

    Window &m_window;
    std::vector<PassPhases> m_phases;
};

class SilentHost final : public reorder::PassHost
{
public:
    void startNextPass() override {}
    void showTargetCount(int) override {}
};

// One pass in small steps, each its own hand-off to the UI thread, so that
// the window answers between them:
//  - on the UI thread, the source box's raw text is taken (one copy);
//  - on a worker thread, that text is split and the pass chooses its lines,
//    with the same reordering pass on lines held in memory;
//  - back on the UI thread, the source box is rewritten and the taken lines
//    added to the target box, at most kSliceLines lines per step;
//  - the last step starts the next pass and shows the count, as a pass does.
// Between the steps the boxes show a pass half written; a real change would
// have to keep the user from typing into them meanwhile.
class SlicedChain final : public ExperimentChain
{
public:
    static constexpr qsizetype kSliceLines = 50'000;

    explicit SlicedChain(Window &window)
        : m_window(window)
    {
    }
    ~SlicedChain() override
    {
        if (m_worker) {
            m_worker->wait();
            delete m_worker;
        }
    }

    void press() override { handOff(&SlicedChain::read); }
    const std::vector<PassPhases> &phases() const override { return m_phases; }

private:
    void handOff(void (SlicedChain::*step)())
    {
        m_window.threads.start([form = QPointer<QObject>(&m_window.form), this, step] {
            if (form)
                (this->*step)();
        });
    }

    void read()
    {
        const Clock::time_point start = Clock::now();
        m_phases.emplace_back();
        const QString raw = m_window.source->document()->toRawText();
        m_phases.back().read = msSince(start);
        m_phases.back().whole = m_phases.back().read;

        if (m_worker) {
            m_worker->wait();
            delete m_worker;
        }
        m_worker = QThread::create([this, raw] {
            QStringList lines = raw.split(QChar::ParagraphSeparator);
            if (lines.constLast().isEmpty())
                lines.removeLast();
            reorder::StringLineList source(lines);
            reorder::StringLineList target;
            SilentHost host;
            const reorder::PassResult result = reorder::ReorderPass(source, target, host);
            m_rewriteSource = result.moved > 0;
            m_kept = m_rewriteSource ? source.lines() : QStringList();
            m_taken = target.lines();
            m_nextPass = result.nextPassStarted;
            m_keptWritten = 0;
            m_takenWritten = 0;
            QMetaObject::invokeMethod(
                &m_window.form, [this] { handOff(&SlicedChain::write); }, Qt::QueuedConnection);
        });
        m_worker->start();
    }

    static QString joined(const QStringList &lines, qsizetype from, qsizetype count)
    {
        QString text;
        for (qsizetype i = from; i < from + count; ++i) {
            text += lines.at(i);
            text += QLatin1Char('\n');
        }
        return text;
    }

    static void appendAtEnd(QPlainTextEdit &box, const QString &text)
    {
        QTextDocument &doc = *box.document();
        QTextCursor cursor(&doc);
        cursor.movePosition(QTextCursor::End);
        const bool needsBreak = !doc.isEmpty() && doc.lastBlock().length() > 1;
        cursor.insertText(needsBreak ? QLatin1Char('\n') + text : text);
    }

    void write()
    {
        const Clock::time_point start = Clock::now();
        PassPhases &phases = m_phases.back();
        qsizetype budget = kSliceLines;

        if (m_rewriteSource && (m_keptWritten < m_kept.size() || m_keptWritten == 0)) {
            const qsizetype count = std::min(budget, m_kept.size() - m_keptWritten);
            const QString text = joined(m_kept, m_keptWritten, count);
            if (m_keptWritten == 0)
                m_window.source->setPlainText(text);
            else
                appendAtEnd(*m_window.source, text);
            m_keptWritten += count;
            budget -= count;
            if (m_keptWritten == m_kept.size())
                m_rewriteSource = false;
            phases.replace += msSince(start);
        }
        if (budget > 0 && m_takenWritten < m_taken.size()) {
            const Clock::time_point appendStart = Clock::now();
            const qsizetype count = std::min(budget, m_taken.size() - m_takenWritten);
            appendAtEnd(*m_window.target, joined(m_taken, m_takenWritten, count));
            m_takenWritten += count;
            phases.append += msSince(appendStart);
        }
        phases.whole += msSince(start);

        if (m_rewriteSource || m_takenWritten < m_taken.size()) {
            handOff(&SlicedChain::write);
            return;
        }
        const int count = MemoLineList(*m_window.target).count();
        if (m_nextPass)
            handOff(&SlicedChain::read);
        m_window.status->showMessage(countMessage(count));
    }

    Window &m_window;
    QThread *m_worker = nullptr;
    std::vector<PassPhases> m_phases;
    QStringList m_kept;
    QStringList m_taken;
    qsizetype m_keptWritten = 0;
    qsizetype m_takenWritten = 0;
    bool m_rewriteSource = false;
    bool m_nextPass = false;
};

} // namespace

std::unique_ptr<ExperimentChain> makeExperimentChain(const QString &variant, Window &window)
{
    if (variant == QLatin1String("byhand"))
        return std::make_unique<ListChain<MemoLineList>>(window);
    if (variant == QLatin1String("sliced"))
        return std::make_unique<SlicedChain>(window);
    return nullptr;
}
