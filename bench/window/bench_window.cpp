// Generate in the real window, offscreen, against what any way of doing it
// must at least do: put the whole roster into the target box once and read
// it back once. Every measurement runs in a process of its own (this program
// started again with --case), so that the peak memory it reports belongs to
// that measurement alone; the first process only starts the others and
// prints the table.
//
//   bench_window                        every size, the table at the end
//   bench_window --sizes 1000,100000    chosen sizes only
//   bench_window --runs 5               timings are the median of 5 processes
//   bench_window --experiment           also trial changes to the pass, next to it
//   bench_window --case chain --n 1000  one measurement, as key=value lines
//   bench_window --case rounds --n 50000  memory over ten Generates with the
//                                         boxes emptied between them
//
// Runs without a display: QT_QPA_PLATFORM is offscreen unless set otherwise.

#include "chain.h"
#include "experimentchains.h"
#include "literalpeer.h"
#include "stringlinelist.h"
#include "threads/handoffthreads.h"
#include "windowfixture.h"
#include "windowroster.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QLocale>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// CPU time in ms: other work on a shared machine stretches wall times but
// not these.
double cpuMs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}
double processCpuMs()
{
    return cpuMs(CLOCK_PROCESS_CPUTIME_ID);
}
double threadCpuMs()
{
    return cpuMs(CLOCK_THREAD_CPUTIME_ID);
}

// ---------------------------------------------------------------------------
// The measuring process

// Times every event the UI thread takes from its event loop, from outside
// the window's code: a pass reaches the UI thread as a queued call to the
// hand-off object, so the time spent delivering that one event is the time
// the window was busy with one pass and could not answer the user.
class TimedApplication final : public QApplication
{
public:
    using QApplication::QApplication;

    struct Delivery
    {
        Clock::time_point start;
        double ms;
        double cpuMs;
    };

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (!recording || m_depth > 0) {
            ++m_depth;
            const bool handled = QApplication::notify(receiver, event);
            --m_depth;
            return handled;
        }
        const bool isPass = event->type() == QEvent::MetaCall
            && qobject_cast<platform::HandOffThreads *>(receiver) != nullptr;
        ++m_depth;
        const Clock::time_point start = Clock::now();
        const double cpuStart = threadCpuMs();
        const bool handled = QApplication::notify(receiver, event);
        const double ms = msBetween(start, Clock::now());
        const double cpu = threadCpuMs() - cpuStart;
        --m_depth;
        if (isPass)
            passes.push_back({start, ms, cpu});
        else
            otherLongest = std::max(otherLongest, ms);
        otherTotal += isPass ? 0 : ms;
        return handled;
    }

    bool recording = false;
    std::vector<Delivery> passes;
    double otherLongest = 0;
    double otherTotal = 0;

private:
    int m_depth = 0;
};

long statusKb(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
            return std::strtol(line.c_str() + length + 1, nullptr, 10);
    }
    return -1;
}

// The peak so far is set back to what the process holds now, so that the
// next VmHWM is the peak of what follows alone.
bool resetPeak()
{
    std::FILE *file = std::fopen("/proc/self/clear_refs", "w");
    if (!file)
        return false;
    const bool written = std::fputs("5", file) >= 0;
    return std::fclose(file) == 0 && written;
}

double mibOf(long kb)
{
    return double(kb) / 1024.0;
}

void report(const char *key, const QString &value)
{
    std::printf("%s=%s\n", key, value.toUtf8().constData());
}
void report(const char *key, double value)
{
    std::printf("%s=%.3f\n", key, value);
}
void report(const char *key, long long value)
{
    std::printf("%s=%lld\n", key, value);
}

QStringList boxLines(const QPlainTextEdit &box)
{
    // Block by block, not through the line lists the window itself uses.
    const QTextDocument &doc = *box.document();
    QStringList lines;
    lines.reserve(doc.blockCount());
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList sortedCopy(QStringList lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

struct Setup
{
    QString text;
    long setupPeakKb = 0;
    long setupRssKb = 0;
    bool peakReset = false;
};

Setup fill(Window &window, int lines)
{
    Setup setup;
    setup.text = windowRoster(lines);
    window.source->setPlainText(setup.text);
    window.target->clear();
    settle();
    setup.setupPeakKb = statusKb("VmHWM");
    malloc_trim(0);
    setup.setupRssKb = statusKb("VmRSS");
    setup.peakReset = resetPeak();
    return setup;
}

void reportSetup(const Setup &setup)
{
    report("setup_peak_kb", (long long)setup.setupPeakKb);
    report("setup_rss_kb", (long long)setup.setupRssKb);
    report("peak_reset", setup.peakReset ? QStringLiteral("yes") : QStringLiteral("no"));
}

int caseBaseline(TimedApplication &)
{
    Window window;
    window.source->clear();
    settle();
    report("peak_kb", (long long)statusKb("VmHWM"));
    report("rss_kb", (long long)statusKb("VmRSS"));
    return 0;
}

// Generate, or the same chain with the experimental line list, from the
// press until the source box is empty and no pass is pending.
int caseChain(TimedApplication &app, int lines, const QString &variant)
{
    Window window;
    Setup setup = fill(window, lines);

    std::vector<Clock::time_point> messageTimes;
    QString lastMessage;
    QObject::connect(window.status, &QStatusBar::messageChanged, [&](const QString &message) {
        messageTimes.push_back(Clock::now());
        lastMessage = message;
    });

    std::unique_ptr<ExperimentChain> byHand;
    if (variant != QLatin1String("window")) {
        byHand = makeExperimentChain(variant, window);
        if (!byHand)
            qFatal("unknown chain variant");
    }

    QEventLoop loop;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (window.threads.runningThreads() == 0 && window.source->document()->isEmpty())
            loop.quit();
    });

    app.recording = true;
    const double cpuAtPress = processCpuMs();
    const Clock::time_point pressed = Clock::now();
    if (byHand)
        byHand->press();
    else
        window.generate->click();
    watch.start();
    loop.exec();
    const Clock::time_point seenEnded = Clock::now();
    const double chainCpu = processCpuMs() - cpuAtPress;
    app.recording = false;
    watch.stop();
    const long peakKb = statusKb("VmHWM");

    // Everything below is checking, after the peak has been read.
    double longestPass = 0;
    double longestPassCpu = 0;
    double passTotal = 0;
    Clock::time_point lastPassEnd = pressed;
    for (const TimedApplication::Delivery &pass : app.passes) {
        longestPass = std::max(longestPass, pass.ms);
        longestPassCpu = std::max(longestPassCpu, pass.cpuMs);
        passTotal += pass.ms;
        lastPassEnd = std::max(lastPassEnd,
                               pass.start
                                   + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double, std::milli>(pass.ms)));
    }
    double longestGap = 0;
    Clock::time_point previous = pressed;
    for (Clock::time_point at : messageTimes) {
        longestGap = std::max(longestGap, msBetween(previous, at));
        previous = at;
    }

    report("variant", variant);
    report("chain_ms", msBetween(pressed, lastPassEnd));
    report("seen_ended_ms", msBetween(pressed, seenEnded));
    report("chain_cpu_ms", chainCpu);
    report("longest_pass_ms", longestPass);
    report("longest_pass_cpu_ms", longestPassCpu);
    report("passes_ms", passTotal);
    report("passes", (long long)app.passes.size());
    report("longest_other_event_ms", app.otherLongest);
    report("other_events_ms", app.otherTotal);
    report("longest_message_gap_ms", longestGap);
    report("longest_ui_event_ms", std::max(longestPass, app.otherLongest));
    report("peak_kb", (long long)peakKb);
    reportSetup(setup);
    std::size_t passCount = app.passes.size();
    if (byHand) {
        // The first pass is the largest: where its time went, and all passes'.
        const std::vector<PassPhases> &phases = byHand->phases();
        passCount = phases.size();
        PassPhases all;
        for (const PassPhases &pass : phases) {
            all.read += pass.read;
            all.replace += pass.replace;
            all.append += pass.append;
            all.whole += pass.whole;
        }
        const PassPhases first = phases.empty() ? PassPhases() : phases.front();
        report("pass1_read_ms", first.read);
        report("pass1_choose_ms", first.whole - first.read - first.replace - first.append);
        report("pass1_replace_ms", first.replace);
        report("pass1_append_ms", first.append);
        report("all_read_ms", all.read);
        report("all_choose_ms", all.whole - all.read - all.replace - all.append);
        report("all_replace_ms", all.replace);
        report("all_append_ms", all.append);
    }

    const QStringList input = setup.text.isEmpty() ? QStringList() : setup.text.split(u'\n');
    setup.text.clear();
    const QStringList moved = boxLines(*window.target);
    QStringList faults;
    if (moved.size() != lines)
        faults << QStringLiteral("target holds %1 lines, not %2").arg(moved.size()).arg(lines);
    if (!window.source->document()->isEmpty())
        faults << QStringLiteral("source not empty");
    if (sortedCopy(moved) != sortedCopy(input))
        faults << QStringLiteral("lines lost, added or cut");
    if (lastMessage != QStringLiteral("排序后:") + QString::number(lines))
        faults << QStringLiteral("status shows \"%1\"").arg(lastMessage);
    if (lines <= 100000) {
        reorder::StringLineList source(input);
        reorder::StringLineList target;
        const reorder::ChainReport expected = reorder::runChain(source, target);
        if (moved != target.lines())
            faults << QStringLiteral("order differs from the reordering core");
        if (expected.passes != int(passCount))
            faults
                << QStringLiteral("%1 passes, the core ran %2").arg(passCount).arg(expected.passes);
        report("core_compared", QStringLiteral("yes"));
    } else {
        report("core_compared", QStringLiteral("no"));
    }
    report("check", faults.isEmpty() ? QStringLiteral("ok") : faults.join(QStringLiteral("; ")));
    return faults.isEmpty() ? 0 : 1;
}

// What any Generate must at least do with the roster: the whole of it into
// the target box once, and once out of a box.
int caseLimit(TimedApplication &app, int lines)
{
    Window window;
    const Setup setup = fill(window, lines);

    const double cpuStart = processCpuMs();
    const Clock::time_point start = Clock::now();
    window.target->setPlainText(setup.text);
    const QString back = window.target->document()->toRawText();
    const Clock::time_point written = Clock::now();
    const double limitCpu = processCpuMs() - cpuStart;
    const long peakKb = statusKb("VmHWM");

    // For information: the window then lays out and paints what it shows.
    app.recording = true;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const Clock::time_point drained = Clock::now();
    app.recording = false;

    report("limit_ms", msBetween(start, written));
    report("limit_cpu_ms", limitCpu);
    report("limit_with_events_ms", msBetween(start, drained));
    report("peak_kb", (long long)peakKb);
    reportSetup(setup);
    const bool same = back.size() == setup.text.size();
    report("check",
           same ? QStringLiteral("ok") : QStringLiteral("read back a text of another length"));
    return same ? 0 : 1;
}

int caseLiteral(TimedApplication &, int lines)
{
    Window window;
    Setup setup = fill(window, lines);

    const Clock::time_point start = Clock::now();
    const int passes = runLiteralChain(*window.source, *window.target);
    const Clock::time_point done = Clock::now();
    const long peakKb = statusKb("VmHWM");

    report("literal_ms", msBetween(start, done));
    report("passes", (long long)passes);
    report("peak_kb", (long long)peakKb);
    reportSetup(setup);

    const QStringList input = setup.text.isEmpty() ? QStringList() : setup.text.split(u'\n');
    const QStringList moved = boxLines(*window.target);
    QStringList faults;
    if (moved.size() != lines)
        faults << QStringLiteral("target holds %1 lines, not %2").arg(moved.size()).arg(lines);
    if (lines <= 100000) {
        reorder::StringLineList source(input);
        reorder::StringLineList target;
        reorder::runChain(source, target);
        if (moved != target.lines())
            faults << QStringLiteral("order differs from the reordering core");
    }
    report("check", faults.isEmpty() ? QStringLiteral("ok") : faults.join(QStringLiteral("; ")));
    return faults.isEmpty() ? 0 : 1;
}

// Ten Generates of the same roster in one window, each followed by the user
// emptying both boxes (select all, delete). What the process holds after
// each round, against the first round: the undo history must not keep what
// the passes wrote.
int caseRounds(TimedApplication &, int lines)
{
    Window window;
    const QString text = windowRoster(lines);
    std::vector<long> rssKb;
    int targetSteps = 0;
    QStringList faults;
    window.source->clear();
    for (int round = 1; round <= 10; ++round) {
        QTextCursor paste(window.source->document());
        paste.insertText(text);
        window.generate->click();
        QEventLoop loop;
        QTimer watch;
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (window.threads.runningThreads() == 0)
                loop.quit();
        });
        watch.start();
        loop.exec();
        if (boxLines(*window.target).size() != lines)
            faults << QStringLiteral("round %1 moved %2 lines")
                          .arg(round)
                          .arg(boxLines(*window.target).size());
        if (round == 1)
            targetSteps = window.target->document()->availableUndoSteps();
        for (QPlainTextEdit *box : {window.source, window.target}) {
            QTextCursor all(box->document());
            all.select(QTextCursor::Document);
            all.removeSelectedText();
        }
        settle();
        malloc_trim(0);
        rssKb.push_back(statusKb("VmRSS"));
        std::printf("round%d_rss_kb=%ld\n", round, rssKb.back());
    }
    report("target_undo_steps_after_round1", (long long)targetSteps);
    report("round1_rss_mib", mibOf(rssKb.front()));
    report("round10_rss_mib", mibOf(rssKb.back()));
    report("growth_mib", mibOf(rssKb.back() - rssKb.front()));
    report("check", faults.isEmpty() ? QStringLiteral("ok") : faults.join(QStringLiteral("; ")));
    return faults.isEmpty() ? 0 : 1;
}

int runCase(int argc, char **argv, const std::string &name, int lines, const std::string &variant)
{
    TimedApplication app(argc, argv);
    // Case folding depends on the locale; pinned so that runs compare.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    int result = 2;
    if (name == "baseline")
        result = caseBaseline(app);
    else if (name == "chain")
        result = caseChain(app, lines, QString::fromStdString(variant));
    else if (name == "limit")
        result = caseLimit(app, lines);
    else if (name == "literal")
        result = caseLiteral(app, lines);
    else if (name == "rounds")
        result = caseRounds(app, lines);
    else
        std::fprintf(stderr, "unknown case %s\n", name.c_str());
    std::fflush(stdout);
    return result;
}

// ---------------------------------------------------------------------------
// The process that starts the others

struct ChildResult
{
    std::map<std::string, std::string> values;
    bool timedOut = false;
    bool failed = false;
    long maxRssKb = 0; // as the kernel counted it for the whole child
    double wallMs = 0;

    double number(const std::string &key) const
    {
        auto it = values.find(key);
        return it == values.end() ? std::nan("") : std::strtod(it->second.c_str(), nullptr);
    }
    std::string text(const std::string &key) const
    {
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
};

ChildResult runChild(const std::vector<std::string> &arguments, double timeoutSeconds)
{
    ChildResult result;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        std::perror("pipe");
        result.failed = true;
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

    std::vector<std::string> all{"/proc/self/exe"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    for (std::string &argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start a measuring process: %s\n", std::strerror(spawned));
        close(pipeEnds[0]);
        result.failed = true;
        return result;
    }

    std::string output;
    const Clock::time_point deadline = start
        + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(timeoutSeconds));
    for (;;) {
        const double left = msBetween(Clock::now(), deadline);
        if (left <= 0) {
            result.timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        pollfd readable{pipeEnds[0], POLLIN, 0};
        const int ready = poll(&readable, 1, int(std::min(left, 1000.0)) + 1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        output.append(buffer, std::size_t(got));
    }
    close(pipeEnds[0]);

    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    result.wallMs = msBetween(start, Clock::now());
    result.maxRssKb = usage.ru_maxrss;
    result.failed = !result.timedOut && !(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::size_t from = 0;
    while (from < output.size()) {
        std::size_t to = output.find('\n', from);
        if (to == std::string::npos)
            to = output.size();
        const std::string line = output.substr(from, to - from);
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            result.values[line.substr(0, equals)] = line.substr(equals + 1);
        from = to + 1;
    }
    return result;
}

double median(std::vector<double> values)
{
    values.erase(
        std::remove_if(values.begin(), values.end(), [](double v) { return std::isnan(v); }),
        values.end());
    if (values.empty())
        return std::nan("");
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string formatted(double value, const char *format = "%.1f")
{
    if (std::isnan(value))
        return "-";
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

double mib(double kb)
{
    return kb / 1024.0;
}

struct Options
{
    std::vector<int> sizes{1'000, 10'000, 100'000, 1'000'000};
    int runs = 3;
    double literalTimeout = 60;
    double caseTimeout = 900;
    bool experiment = false;
};

// The runs of one case at one size.
struct Runs
{
    std::vector<ChildResult> children;

    double median(const std::string &key) const
    {
        std::vector<double> values;
        for (const ChildResult &child : children)
            values.push_back(child.number(key));
        return ::median(values);
    }
    // "ok" when every run finished and passed its own check.
    std::string check() const
    {
        for (const ChildResult &child : children) {
            if (child.timedOut)
                return "timed out";
            if (child.failed || child.text("check") != "ok")
                return "FAILED: " + child.text("check");
        }
        return children.empty() ? "-" : "ok";
    }
};

void printChild(const char *what, int lines, int run, const ChildResult &child)
{
    std::printf("  %-10s n=%-8d run %d:", what, lines, run);
    if (child.timedOut)
        std::printf(" TIMED OUT");
    if (child.failed)
        std::printf(" FAILED");
    for (const auto &[key, value] : child.values)
        std::printf(" %s=%s", key.c_str(), value.c_str());
    std::printf(" (kernel max rss %ld kB)\n", child.maxRssKb);
    std::fflush(stdout);
}

const char *const kExperiments[] = {"byhand", "sliced"};

int drive(const Options &options)
{
    std::printf("Generate in the window (offscreen), each measurement in a process of its own.\n"
                "Times are medians of %d process(es), run in turn with each other; peaks are\n"
                "VmHWM from the press on (the roster already in the source box).\n\n",
                options.runs);

    Runs baseline;
    for (int run = 1; run <= options.runs; ++run) {
        baseline.children.push_back(runChild({"--case", "baseline"}, options.caseTimeout));
        printChild("baseline", 0, run, baseline.children.back());
    }
    const double baseKb = baseline.median("peak_kb");

    struct Row
    {
        int lines = 0;
        Runs chain, limit;
        std::map<std::string, Runs> experiments;
        std::string literal = "-";
    };
    std::vector<Row> rows;
    bool literalTooSlow = false;
    for (int lines : options.sizes) {
        Row row;
        row.lines = lines;
        const std::string n = std::to_string(lines);
        // Chain and limit in turn, so that a busy spell of the machine falls
        // on both rather than on all runs of one.
        for (int run = 1; run <= options.runs; ++run) {
            row.chain.children.push_back(runChild(
                {"--case", "chain", "--n", n, "--variant", "window"}, options.caseTimeout));
            printChild("chain", lines, run, row.chain.children.back());
            row.limit.children.push_back(
                runChild({"--case", "limit", "--n", n}, options.caseTimeout));
            printChild("limit", lines, run, row.limit.children.back());
            if (options.experiment) {
                for (const char *variant : kExperiments) {
                    Runs &runs = row.experiments[variant];
                    runs.children.push_back(runChild(
                        {"--case", "chain", "--n", n, "--variant", variant}, options.caseTimeout));
                    printChild(variant, lines, run, runs.children.back());
                }
            }
        }

        // The plain way is quadratic: one run, and only while it keeps within
        // its time limit.
        if (lines <= 100'000 && !literalTooSlow) {
            const ChildResult child =
                runChild({"--case", "literal", "--n", n}, options.literalTimeout);
            printChild("literal", lines, 1, child);
            if (child.timedOut) {
                row.literal = "> " + formatted(options.literalTimeout * 1000, "%.0f");
                literalTooSlow = true;
            } else if (child.failed || child.text("check") != "ok") {
                row.literal = "failed";
            } else {
                row.literal = formatted(child.number("literal_ms"));
            }
        } else if (literalTooSlow) {
            row.literal = "not run";
        }
        rows.push_back(std::move(row));
    }

    auto offBase = [&](double chainKb, double limitKb) {
        return (chainKb - baseKb) / (limitKb - baseKb);
    };

    std::printf("\nBaseline, the window shown with no text: peak %.1f MiB\n\n", mib(baseKb));
    std::printf("| N | chain ms | longest pass ms | chain peak MiB | limit ms | limit peak MiB | "
                "chain/limit "
                "| peak chain/limit | peak chain/limit, baseline off | literal ms "
                "| chain/limit, CPU | longest pass, CPU ms | check |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|:---|\n");
    for (const Row &row : rows) {
        const double chainMs = row.chain.median("chain_ms");
        const double limitMs = row.limit.median("limit_ms");
        const double chainKb = row.chain.median("peak_kb");
        const double limitKb = row.limit.median("peak_kb");
        std::printf(
            "| %d | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", row.lines,
            formatted(chainMs).c_str(), formatted(row.chain.median("longest_pass_ms")).c_str(),
            formatted(mib(chainKb)).c_str(), formatted(limitMs).c_str(),
            formatted(mib(limitKb)).c_str(), formatted(chainMs / limitMs, "%.2f").c_str(),
            formatted(chainKb / limitKb, "%.2f").c_str(),
            formatted(offBase(chainKb, limitKb), "%.2f").c_str(), row.literal.c_str(),
            formatted(row.chain.median("chain_cpu_ms") / row.limit.median("limit_cpu_ms"), "%.2f")
                .c_str(),
            formatted(row.chain.median("longest_pass_cpu_ms")).c_str(), row.chain.check().c_str());
    }

    if (options.experiment) {
        std::printf(
            "\nThe chain run by hand on the window's boxes, hand-off threads and status bar:\n"
            "byhand = the window's line list (should match Generate),\n"
            "sliced = each pass split into hand-offs of at most 50 000 lines.\n"
            "\"longest UI event\" is the longest the UI thread was kept from its event loop.\n"
            "Pass-1 phases: read (lines()), choose (the pass's own work), replace, append; "
            "ms.\n\n");
        std::printf("| N | variant | chain ms | longest UI event ms | peak MiB | chain/limit "
                    "| peak chain/limit, baseline off | pass 1: read / choose / replace / append | "
                    "check |\n");
        std::printf("|---:|:---|---:|---:|---:|---:|---:|:---|:---|\n");
        for (const Row &row : rows) {
            const double limitMs = row.limit.median("limit_ms");
            const double limitKb = row.limit.median("peak_kb");
            for (const char *variant : kExperiments) {
                auto it = row.experiments.find(variant);
                if (it == row.experiments.end())
                    continue;
                const Runs &runs = it->second;
                const double ms = runs.median("chain_ms");
                const std::string phases = formatted(runs.median("pass1_read_ms")) + " / "
                    + formatted(runs.median("pass1_choose_ms")) + " / "
                    + formatted(runs.median("pass1_replace_ms")) + " / "
                    + formatted(runs.median("pass1_append_ms"));
                std::printf("| %d | %s | %s | %s | %s | %s | %s | %s | %s |\n", row.lines, variant,
                            formatted(ms).c_str(),
                            formatted(runs.median("longest_ui_event_ms")).c_str(),
                            formatted(mib(runs.median("peak_kb"))).c_str(),
                            formatted(ms / limitMs, "%.2f").c_str(),
                            formatted(offBase(runs.median("peak_kb"), limitKb), "%.2f").c_str(),
                            phases.c_str(), runs.check().c_str());
            }
        }
    }

    std::printf("\nTargets\n");
    auto verdict = [&](const std::string &what, double value, double most) {
        const bool met = !std::isnan(value) && value <= most;
        std::printf("  %-52s %9s  (at most %g: %s)\n", what.c_str(),
                    formatted(value, "%.2f").c_str(), most,
                    std::isnan(value) ? "not measured"
                        : met         ? "met"
                                      : "MISSED");
    };
    for (const Row &row : rows) {
        const std::string n = std::to_string(row.lines);
        const double chainKb = row.chain.median("peak_kb");
        const double limitKb = row.limit.median("peak_kb");
        if (row.lines >= 100'000)
            verdict("chain/limit time at " + n,
                    row.chain.median("chain_ms") / row.limit.median("limit_ms"), 3);
        verdict("chain/limit peak at " + n + ", raw", chainKb / limitKb, 2);
        verdict("chain/limit peak at " + n + ", baseline off", offBase(chainKb, limitKb), 2);
        if (row.lines >= 1'000'000)
            verdict("longest pass at " + n + ", ms", row.chain.median("longest_pass_ms"), 999.999);
    }
    bool checksOk = true;
    for (const Row &row : rows)
        checksOk = checksOk && row.chain.check() == "ok";
    std::printf("\nResult checks: %s\n",
                checksOk ? "every chain moved every line, nothing lost or cut"
                         : "SOME CHAIN FAILED ITS CHECK");
    return checksOk ? 0 : 1;
}

std::vector<int> parseSizes(const char *text)
{
    std::vector<int> sizes;
    const char *at = text;
    while (*at) {
        char *end = nullptr;
        const long value = std::strtol(at, &end, 10);
        if (end == at)
            break;
        sizes.push_back(int(value));
        at = *end == ',' ? end + 1 : end;
    }
    return sizes;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    Options options;
    std::string caseName;
    std::string variant = "window";
    int lines = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--case" && hasValue)
            caseName = argv[++i];
        else if (argument == "--n" && hasValue)
            lines = std::atoi(argv[++i]);
        else if (argument == "--variant" && hasValue)
            variant = argv[++i];
        else if (argument == "--sizes" && hasValue)
            options.sizes = parseSizes(argv[++i]);
        else if (argument == "--runs" && hasValue)
            options.runs = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--literal-timeout" && hasValue)
            options.literalTimeout = std::atof(argv[++i]);
        else if (argument == "--experiment")
            options.experiment = true;
        else if (argument == "--help" || argument == "-h") {
            std::printf(
                "usage: %s [--sizes N,N,...] [--runs R] [--literal-timeout S] [--experiment]\n"
                "       %s --case baseline|chain|limit|literal|rounds --n N [--variant "
                "window|byhand|sliced]\n",
                argv[0], argv[0]);
            return 0;
        }
    }

    if (!caseName.empty()) {
        int qtArgc = 1;
        return runCase(qtArgc, argv, caseName, lines, variant);
    }
    return drive(options);
}
