// Start-up check: runs a baseline program and the game in turn, each to the end of its first paint,
// and compares the medians of their wall times and peak resident memory. The runs alternate, and
// which of the two goes first alternates too, so that both meet the same load on a shared machine
// and neither always runs just after the other.
//
//   startup_check [--runs N] [--time-ratio R] [--rss-ratio R] BASELINE [ARGS...] -- GAME [ARGS...]
//
// Exits 0 when both ratios are within bounds, 1 when one is not, 2 when a program fails.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Sample {
    double ms = 0;
    long rssKb = 0;
};

bool runOnce(const std::vector<std::string>& command, Sample& out) {
    std::vector<char*> argv;
    for (const std::string& a : command) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        return false;
    }
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) < 0) {
        std::perror("wait4");
        return false;
    }
    const auto end = std::chrono::steady_clock::now();
    out.ms = std::chrono::duration<double, std::milli>(end - start).count();
    out.rssKb = usage.ru_maxrss;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not exit with status 0\n", command[0].c_str());
        return false;
    }
    return true;
}

template <typename T>
T median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int usage() {
    std::fprintf(stderr,
                 "usage: startup_check [--runs N] [--time-ratio R] [--rss-ratio R] BASELINE "
                 "[ARGS...] -- GAME [ARGS...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 7;
    double timeRatio = 1.3;
    double rssRatio = 1.5;
    int i = 1;
    for (; i + 1 < argc && std::string(argv[i]).rfind("--", 0) == 0 && std::string(argv[i]) != "--";
         i += 2) {
        const std::string option = argv[i];
        if (option == "--runs") {
            runs = std::max(1, std::atoi(argv[i + 1]));
        } else if (option == "--time-ratio") {
            timeRatio = std::atof(argv[i + 1]);
        } else if (option == "--rss-ratio") {
            rssRatio = std::atof(argv[i + 1]);
        } else {
            return usage();
        }
    }
    std::vector<std::string> baseline;
    std::vector<std::string> game;
    for (; i < argc && std::string(argv[i]) != "--"; ++i) {
        baseline.push_back(argv[i]);
    }
    for (++i; i < argc; ++i) {
        game.push_back(argv[i]);
    }
    if (baseline.empty() || game.empty()) {
        return usage();
    }
    if (!getenv("QT_QPA_PLATFORM")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }

    // One run of each first, untimed: the first start after a build reads its files from disk.
    Sample warm;
    if (!runOnce(baseline, warm) || !runOnce(game, warm)) {
        return 2;
    }
    std::vector<double> baseMs, gameMs;
    std::vector<long> baseRss, gameRss;
    std::printf("%4s  %14s %12s  %14s %12s\n", "run", "baseline ms", "peak KB", "game ms",
                "peak KB");
    for (int run = 1; run <= runs; ++run) {
        Sample b, g;
        const bool baselineFirst = run % 2 == 1;
        if (!(baselineFirst ? runOnce(baseline, b) && runOnce(game, g)
                            : runOnce(game, g) && runOnce(baseline, b))) {
            return 2;
        }
        baseMs.push_back(b.ms);
        baseRss.push_back(b.rssKb);
        gameMs.push_back(g.ms);
        gameRss.push_back(g.rssKb);
        std::printf("%4d  %14.1f %12ld  %14.1f %12ld\n", run, b.ms, b.rssKb, g.ms, g.rssKb);
    }
    const double bm = median(baseMs);
    const double gm = median(gameMs);
    const long br = median(baseRss);
    const long gr = median(gameRss);
    const double tr = gm / bm;
    const double rr = double(gr) / double(br);
    const bool timeOk = tr <= timeRatio;
    const bool rssOk = rr <= rssRatio;
    std::printf("median  %12.1f %12ld  %14.1f %12ld\n", bm, br, gm, gr);
    std::printf("wall time: game %.1f ms / baseline %.1f ms = %.2f (at most %.2f) %s\n", gm, bm, tr,
                timeRatio, timeOk ? "PASS" : "MISS");
    std::printf("peak RSS:  game %ld KB / baseline %ld KB = %.2f (at most %.2f) %s\n", gr, br, rr,
                rssRatio, rssOk ? "PASS" : "MISS");
    return timeOk && rssOk ? 0 : 1;
}
