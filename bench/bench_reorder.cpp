// The whole reordering chain against its floor: every line ends up copied
// into the target and has its case folded for the duplicate test when it is
// taken, so no chain can do with less than one copy and one fold per line.
// Both run on the same roster, made afresh for each in a process of its own,
// and the table printed at the end compares them.
//
//   bench_reorder [--rounds=N] [Google Benchmark flags, e.g. --benchmark_filter]
//
// N rounds (5 unless given) each run both at every size once. The output is
// always the console's: every run has a process of its own, so one JSON
// document or output file cannot hold them all.

#include "chain.h"
#include "lineequality.h"
#include "linelist.h"
#include "sampleroster.h"
#include "stringlinelist.h"

#include <benchmark/benchmark.h>

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Split from one text, as a pasted roster is, so that the lines lie in
// memory one after the other.
const QStringList &rosterOf(int lines)
{
    static std::map<int, QStringList> rosters;
    auto it = rosters.find(lines);
    if (it == rosters.end())
        it = rosters.emplace(lines, reorder::splitLines(sampleRosterText(lines))).first;
    return it->second;
}

void setPerLine(benchmark::State &state, int lines)
{
    state.counters["per_line"] =
        benchmark::Counter(lines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// CPU time of this thread, kernel time for its page faults included: other
// builds on a shared machine would otherwise be counted as our time.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Only runChain is timed: the source shares the roster's strings, so setting
// it up is O(1), and freeing the filled target happens outside the clock.
void chain(benchmark::State &state)
{
    const int lines = int(state.range(0));
    const QStringList &roster = rosterOf(lines);
    for (auto _ : state) {
        reorder::StringLineList source(roster);
        reorder::StringLineList target;
        const double start = threadSeconds();
        reorder::ChainReport report = reorder::runChain(source, target);
        benchmark::DoNotOptimize(report);
        state.SetIterationTime(threadSeconds() - start);
        if (target.count() != lines || source.count() != 0) {
            state.SkipWithError("the chain did not move every line");
            break;
        }
    }
    setPerLine(state, lines);
}

void limit(benchmark::State &state)
{
    const int lines = int(state.range(0));
    const QStringList &roster = rosterOf(lines);
    const reorder::CaseFold fold;
    for (auto _ : state) {
        QStringList copies;
        QStringList folded;
        const double start = threadSeconds();
        copies.reserve(lines);
        folded.reserve(lines);
        for (const QString &line : roster) {
            copies.append(QString(line.constData(), line.size()));
            folded.append(fold(line));
        }
        benchmark::DoNotOptimize(copies.constData());
        benchmark::DoNotOptimize(folded.constData());
        benchmark::ClobberMemory();
        state.SetIterationTime(threadSeconds() - start);
    }
    setPerLine(state, lines);
}

constexpr int kSizes[] = {1'000, 10'000, 100'000, 1'000'000};

void registerOne(const char *name, int lines)
{
    benchmark::RegisterBenchmark(name, std::string_view(name) == "chain" ? chain : limit)
        ->Arg(lines)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
}

// Seconds per line of every single run, by benchmark and roster size.
using Samples = std::map<std::pair<std::string, int>, std::vector<double>>;

// Shows the runs as usual and keeps their seconds per line.
class CollectingReporter final : public benchmark::ConsoleReporter
{
public:
    explicit CollectingReporter(bool showContext)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None)
        , m_showContext(showContext)
    {
    }

    bool ReportContext(const Context &context) override
    {
        if (m_showContext)
            return ConsoleReporter::ReportContext(context);
        name_field_width_ = context.name_field_width;
        printed_header_ = true;
        return true;
    }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            if (run.error_occurred || run.iterations == 0) {
                failed = true;
                continue;
            }
            const int lines = std::stoi(run.run_name.args);
            samples[{run.run_name.function_name, lines}].push_back(run.real_accumulated_time
                                                                  / double(run.iterations) / lines);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    Samples samples;
    bool failed = false;

private:
    bool m_showContext;
};

// Runs one benchmark at one size in a child process and reads back its
// samples. A run leaves glibc's heap large and fragmented behind: in one
// process, a roster of 10^4 lines after one of 10^6 took up to five times as
// long per line, and the limit after the chain three times as long.
bool runOne(const char *name, int lines, bool first, Samples &samples)
{
    int channel[2];
    if (pipe(channel) != 0)
        return false;
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        close(channel[0]);
        registerOne(name, lines);
        CollectingReporter reporter(first);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        std::fflush(stdout);
        std::FILE *out = fdopen(channel[1], "w");
        for (const auto &[key, values] : reporter.samples) {
            for (double value : values)
                std::fprintf(out, "%s %d %.17g\n", key.first.c_str(), key.second, value);
        }
        std::fclose(out);
        _exit(reporter.failed ? 1 : 0);
    }

    close(channel[1]);
    std::FILE *in = fdopen(channel[0], "r");
    char kind[16];
    int size = 0;
    double value = 0;
    while (std::fscanf(in, "%15s %d %lg", kind, &size, &value) == 3)
        samples[{kind, size}].push_back(value);
    std::fclose(in);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Median over all runs in ns; 0 when the benchmark did not run.
double nsPerLine(const Samples &samples, const std::string &name, int lines)
{
    auto it = samples.find({name, lines});
    if (it == samples.end() || it->second.empty())
        return 0;
    std::vector<double> v = it->second;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2) * 1e9;
}

double ratioOf(double a, double b)
{
    return a > 0 && b > 0 ? a / b : 0;
}

std::string number(double value)
{
    if (value <= 0)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string verdict(double value, double most)
{
    if (value <= 0)
        return "not measured";
    return value <= most ? "met" : "MISSED";
}

void printTable(const Samples &samples)
{
    std::size_t runs = 0;
    for (const auto &entry : samples)
        runs = std::max(runs, entry.second.size());

    std::printf("\nReordering chain against one copy and one fold per line\n"
                "(thread CPU time, median of %zu run(s), locale %s, one process per run)\n",
                runs, qPrintable(QLocale().name()));
    double load[3] = {};
    if (getloadavg(load, 3) == 3)
        std::printf("load average at the end: %.2f %.2f %.2f (others' work on the machine skews the large sizes most)\n",
                    load[0], load[1], load[2]);
    std::printf("%10s %15s %15s %12s\n", "lines", "chain ns/line", "limit ns/line", "chain/limit");
    for (int lines : kSizes) {
        const double chainNs = nsPerLine(samples, "chain", lines);
        const double limitNs = nsPerLine(samples, "limit", lines);
        if (chainNs <= 0 && limitNs <= 0)
            continue;
        std::printf("%10d %15.1f %15.1f %12s\n", lines, chainNs, limitNs, number(ratioOf(chainNs, limitNs)).c_str());
    }

    const double ratio = ratioOf(nsPerLine(samples, "chain", 1'000'000), nsPerLine(samples, "limit", 1'000'000));
    const double growth = ratioOf(nsPerLine(samples, "chain", 1'000'000), nsPerLine(samples, "chain", 10'000));
    const double limitGrowth = ratioOf(nsPerLine(samples, "limit", 1'000'000), nsPerLine(samples, "limit", 10'000));
    std::printf("\nchain/limit at 10^6 lines:                %6s  (target <= 5: %s)\n", number(ratio).c_str(),
                verdict(ratio, 5).c_str());
    std::printf("chain ns/line growth, 10^4 to 10^6 lines: %6s  (target <= 2: %s)\n", number(growth).c_str(),
                verdict(growth, 2).c_str());
    std::printf("limit ns/line growth, 10^4 to 10^6 lines: %6s\n", number(limitGrowth).c_str());
}

// The first touch of a page the system hands out costs some 12 us on the
// virtual machine these figures were first taken on, the time to fold some
// 30 names, so timing runs on fresh memory would measure the machine rather
// than the chain. Memory once taken stays with the heap instead (on glibc;
// large blocks up to the 32 MiB it allows), and the timed runs reuse it.
void keepHeap()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
#endif
}

} // namespace

int main(int argc, char **argv)
{
    // Every size and kind once a round, so that a busy spell of the machine
    // falls on a run or two, not on one size or one kind.
    int rounds = 5;
    std::vector<char *> args{argv[0]};
    // The warm-up grows the heap to what the timed runs need (see keepHeap).
    // Given per benchmark, this library version ignores it unless a minimum
    // time is given there too, so it is a default flag instead; flags on the
    // command line come later and win.
    char warmUp[] = "--benchmark_min_warmup_time=0.05";
    args.push_back(warmUp);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::max(1, std::atoi(argv[i] + 9));
        else
            args.push_back(argv[i]);
    }
    argc = int(args.size());
    args.push_back(nullptr);
    argv = args.data();

    keepHeap();
    // The fold depends on the locale; pin it so that runs on different
    // machines compare.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    Samples samples;
    bool ok = true;
    for (int round = 0; round < rounds; ++round) {
        for (int lines : kSizes) {
            // Turn about, so that neither always runs straight after the other.
            const bool chainFirst = round % 2 == 0;
            ok = runOne(chainFirst ? "chain" : "limit", lines, round == 0 && lines == kSizes[0], samples) && ok;
            ok = runOne(chainFirst ? "limit" : "chain", lines, false, samples) && ok;
        }
    }
    printTable(samples);
    benchmark::Shutdown();
    return ok ? 0 : 1;
}
