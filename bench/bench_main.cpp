// vellumio-bench: runs the benchmarks on the offscreen platform and ends with each one's median
// as a multiple of BM_FillClient's median in the same run, beside the targets. Ratios, not
// times, are what compare across the shared, noisy machines this runs on.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/qt_platform.h"

namespace {

// Runs the registered benchmarks through a reporter that prints them as usual while keeping their
// times by name. Once all have run, main asks it for the summary, which divides each median by the
// one named here and marks those with a target PASS or MISS. Misses show only in the text: the
// exit code stays 0.
constexpr const char* kBaseline = "BM_FillClient";

struct Target {
    const char* benchmark;
    // A ratio to the baseline's median, itself included: 0.1 passes up to a tenth of the
    // baseline's time.
    double atMost;
};
constexpr Target kTargets[] = {
    {"BM_UndoLastClick_400", 2.0},           {"BM_RecordClick", 0.1},
    {"BM_RepaintPlayScreen_400", 8.0},       {"BM_JudgeGame_Worst", 0.3},
    {"BM_PaintRegistrationScreen_100", 8.0},
};

// The console output as usual, and each benchmark's real time per iteration kept: the median
// aggregate when repetitions give one, else the median of the runs seen.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // A failed run leaves no time behind, so a target whose runs all failed is listed as
            // not run.
            if (run.error_occurred) {
                continue;
            }
            // The bare function name, without the suffixes the library adds for arguments or
            // timing mode, so that it matches the names in kTargets.
            const std::string name = run.run_name.function_name;
            // The adjusted time is in the run's own unit, so 250 in microseconds is divided by 1e6
            // to give 0.00025 seconds.
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            Entry& e = entry(name);
            if (run.run_type == Run::RT_Aggregate) {
                // Other aggregates, such as the mean and the deviation, are passed over and must
                // not land among the samples.
                if (run.aggregate_name == "median") {
                    e.median = seconds;
                }
            } else {
                e.samples.push_back(seconds);
            }
        }
    }

    void printSummary() {
        std::ostream& out = GetOutputStream();
        out << "\nMedians as multiples of " << kBaseline << "'s median in this run:\n";
        const std::optional<double> base = medianOf(kBaseline);
        // Without a baseline above zero the division below would have no meaning.
        if (!base || *base <= 0) {
            out << "  (no " << kBaseline << " result in this run: nothing to compare with)\n";
            return;
        }
        char line[200];
        for (const std::string& name : m_order) {
            const std::optional<double> m = medianOf(name);
            if (!m) {
                continue;
            }
            const double ratio = *m / *base;
            std::snprintf(line, sizeof line, "  %-32s %9.3f   (%10.1f us)", name.c_str(), ratio,
                          *m * 1e6);
            out << line;
            for (const Target& t : kTargets) {
                if (name == t.benchmark) {
                    std::snprintf(line, sizeof line, "   target <= %-4g %s", t.atMost,
                                  ratio <= t.atMost ? "PASS" : "MISS");
                    out << line;
                }
            }
            out << "\n";
        }
        // Targets left without a median, for instance by a filter on the command line, still get a
        // line.
        for (const Target& t : kTargets) {
            if (!medianOf(t.benchmark)) {
                std::snprintf(line, sizeof line, "  %-32s not run          target <= %g\n",
                              t.benchmark, t.atMost);
                out << line;
            }
        }
        out.flush();
    }

private:
    struct Entry {
        std::optional<double> median;
        std::vector<double> samples;
    };

    Entry& entry(const std::string& name) {
        auto [it, added] = m_entries.try_emplace(name);
        // The map sorts by name, so the order of first appearance is kept apart for the summary.
        if (added) {
            m_order.push_back(name);
        }
        return it->second;
    }

    std::optional<double> medianOf(const std::string& name) const {
        const auto it = m_entries.find(name);
        if (it == m_entries.end()) {
            return std::nullopt;
        }
        if (it->second.median) {
            return it->second.median;
        }
        // A copy, since sorting must not disturb the entry in this const method.
        std::vector<double> s = it->second.samples;
        if (s.empty()) {
            return std::nullopt;
        }
        std::sort(s.begin(), s.end());
        const std::size_t n = s.size();
        // With an even count the two middle values are averaged: 1, 2, 4, 9 gives (2 + 4) / 2 = 3.
        return n % 2 == 1 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
    }

    std::map<std::string, Entry> m_entries;
    std::vector<std::string> m_order;
};

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication is constructed, which reads the variable to pick its platform;
    // one already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    vellumio::useQtPlatform();

    // Medians need repetitions; five unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    // A writable array, because the argument list holds plain char pointers.
    static char defaultRepetitions[] = "--benchmark_repetitions=5";
    const bool repetitionsGiven = std::any_of(args.begin() + 1, args.end(), [](const char* a) {
        // Compares just the flag's 23 characters, so any value after it counts as given.
        return std::strncmp(a, "--benchmark_repetitions", 23) == 0;
    });
    if (!repetitionsGiven) {
        args.push_back(defaultRepetitions);
    }
    // Counted before the closing null is added, as argc does not include it.
    int count = int(args.size());
    args.push_back(nullptr);
    // Takes out the flags it knows and lowers count, so whatever remains after the program name is
    // unrecognised.
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }

    SummaryReporter reporter(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                    : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
