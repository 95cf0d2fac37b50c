// vellumio-soak: random play against the real game view, checking after every event what must
// always hold. A break prints its event number and exits 1; the seed reproduces it exactly.
#include <QApplication>
#include <QStringList>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>

#include "platform/command_line.h"
#include "platform/qt_platform.h"
#include "presentation/layout.h"
#include "tools/soak/soak.h"
#include "vellumio_version.h"

namespace {

// Plays seeded random events into a real view and stops at the first one after which a check
// fails. readOptions splits the command line between the soak and the game's parser, then main
// builds the host, the view, the generator and the checker. In the loop the generator picks an
// event from the view's current state, the checker notes the state, the event is applied, and the
// checker compares. One seed feeds both the view and the generator, and the clock is fixed, so a
// run can be repeated. A resize may follow as the last event, since it ends the game.
void usage() {
    std::fputs(
        "usage: vellumio-soak [--seed N] [--events M] [--size WxH] [--trace FROM]\n"
        "Plays M random events (default 100000) from seed N (default 1) on a client area of\n"
        "WxH (default 1024x740, at least 1000x670), checking the game's invariants after each.\n"
        "--trace FROM prints every event from event FROM on.\n",
        stderr);
}

// strtoull accepts a minus sign and wraps the value, so a leading one is refused here. The end
// pointer must reach the terminator: "12x" stops at the x and fails. A number too large for the
// type comes back as the type's maximum, which the limit then rejects. The out parameter is
// written even when the result is false.
bool parseNumber(const char* text, unsigned long long max, unsigned long long& out) {
    const std::string value = text;
    char* end = nullptr;
    out = std::strtoull(value.c_str(), &end, 10);
    return !value.empty() && value[0] != '-' && *end == '\0' && out <= max;
}

// A traceFrom of -1 means no trace. Events are numbered from 1, so --trace 0 and --trace 1 both
// print all of them.
struct SoakOptions {
    std::uint32_t seed = 1;
    long long events = 100000;
    long long traceFrom = -1;
    vellumio::Size size{1024, 740};
};

// The soak's own options and its help are read here; --size and --seed go to the game's parser, so
// that they take what the game takes. The parser's help is not used: its seed defaults to the time.
std::optional<SoakOptions> readOptions(int argc, char** argv, int& exitStatus) {
    SoakOptions options;
    QStringList shared{QString::fromLocal8Bit(argv[0])};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Points at the field that the option's number goes into, or is null when the argument
        // isn't one of the soak's own two.
        long long* own = arg == "--events"  ? &options.events
                         : arg == "--trace" ? &options.traceFrom
                                            : nullptr;
        unsigned long long n = 0;
        if (own != nullptr) {
            if (i + 1 >= argc || !parseNumber(argv[i + 1], 1000000000000ull, n)) {
                usage();
                exitStatus = 2;
                return std::nullopt;
            }
            *own = static_cast<long long>(n);  // at most 10^12, as parsed
            ++i;
        } else if (arg == "--help" || arg == "-help" || arg == "-h" || arg == "--help-all" ||
                   arg == "-help-all") {
            usage();
            exitStatus = 0;
            return std::nullopt;
        } else {
            // Passed on unexamined, values included: for "--size 1200x700" both words land here in
            // turn, and the game's parser pairs them up again.
            shared.append(QString::fromLocal8Bit(argv[i]));
        }
    }
    vellumio::ProgramOptions game;
    game.program = QStringLiteral("vellumio-soak");
    game.versionLine = QStringLiteral("vellumio-soak, the robustness soak of ") +
                       QString::fromLatin1(vellumio::kVersionLine);
    game.sizeHelp =
        QStringLiteral("Play on a client area of W by H pixels, 1024x740 when not given");
    game.minimumSize = {vellumio::kMinClientWidth, vellumio::kMinClientHeight};
    const vellumio::CommandLineOutcome outcome = vellumio::parseCommandLine(game, shared);
    std::fputs(outcome.out.c_str(), stdout);
    std::fputs(outcome.err.c_str(), stderr);
    // No run means that the parser has already settled the outcome. The usage text is added only
    // for a failure, so a request answered with status 0 prints just the parser's own output.
    if (!outcome.run) {
        if (outcome.exitStatus != 0) {
            usage();
        }
        exitStatus = outcome.exitStatus;
        return std::nullopt;
    }
    // The parser leaves the seed empty when none was given, so the soak's default of 1 stays and a
    // plain run is repeatable.
    options.seed = outcome.run->seed.value_or(options.seed);
    options.size = outcome.run->size.value_or(options.size);
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vellumio;
    // Qt reads this variable when the application object is built, so it has to be set before
    // that. A platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int exitStatus = 0;
    const std::optional<SoakOptions> options = readOptions(argc, argv, exitStatus);
    if (!options) {
        return exitStatus;
    }
    const std::uint32_t seed = options->seed;
    const long long events = options->events;
    const long long traceFrom = options->traceFrom;
    const Size size = options->size;
    // Qt sees only the program name, as the other arguments were handled above. QApplication keeps
    // a reference to this count, so it must live as long as app does.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    useQtPlatform();

    std::printf("vellumio-soak: seed %u, %lld events, client %dx%d\n", seed, events, size.width,
                size.height);
    // Flushed at once, so the seed is already visible if a later event brings the process down.
    std::fflush(stdout);

    ScriptHost host;
    // A fixed clock keeps the title bar, and so every run of a seed, the same.
    std::tm fixed{};
    fixed.tm_year = 124;
    fixed.tm_mon = 4;
    fixed.tm_mday = 17;
    fixed.tm_hour = 10;
    host.fixedTime = fixed;
    CVellumioView view(host, seed);
    soak::Generator generator(seed);
    soak::Checker checker;

    // The ticks a message box lets through, noted for the event's report.
    std::string duringMessage;
    long long ticksDuringMessages = 0;
    // Runs while the view is still inside the event that opened the box, so OnTimer re-enters the
    // view here.
    host.duringMessage = [&](const std::string&) {
        for (int id : generator.ticksDuringMessage(host)) {
            // Asked again for each id, because an earlier tick in this same list may have stopped
            // a later timer.
            if (host.timerRunning(id)) {
                view.OnTimer(id);
                duringMessage += " " + std::to_string(id);
                ++ticksDuringMessages;
            }
        }
    };

    // The first paint comes before event 1, and what it logged is dropped so that the log is empty
    // when that event is applied.
    view.OnDraw(size);
    host.events.clear();
    std::deque<std::string> recent;
    // The trace start is 50 events back, but at least 1: a break at event 120 suggests --trace 70,
    // one at event 30 suggests --trace 1.
    auto report = [&](long long n, const std::string& event, const std::string& broken) {
        std::printf("invariant break at event %lld: %s\n  broken: %s\n", n, event.c_str(),
                    broken.c_str());
        std::printf("  state:\n%s\n  events before it:\n",
                    soak::Checker::summary(view, host).c_str());
        for (const std::string& r : recent) {
            std::printf("    %s\n", r.c_str());
        }
        std::printf("reproduce: vellumio-soak --seed %u --events %lld --size %dx%d --trace %lld\n",
                    seed, n, size.width, size.height, n > 50 ? n - 50 : 1);
    };
    const auto started = std::chrono::steady_clock::now();
    for (long long n = 1; n <= events; ++n) {
        const soak::Event e = generator.next(view, host);
        // Must come before apply, which changes the state that the checker compares against.
        checker.before(view, e.kind == soak::Event::Paint);
        duringMessage.clear();
        host.failTimerStarts = e.failTimerStarts;
        soak::apply(view, e, size);
        // Cleared straight after the event so that the failure covers this event alone. The
        // checker is told of it through its argument instead.
        host.failTimerStarts = false;
        std::string text = soak::describe(e);
        if (!duringMessage.empty()) {
            text += " [ticks during a message:" + duringMessage + "]";
        }
        // Printed before the check, so a traced run shows the breaking event too.
        if (traceFrom >= 0 && n >= traceFrom) {
            std::printf("%lld: %s\n", n, text.c_str());
        }
        if (const std::string broken = checker.after(view, host, e.failTimerStarts);
            !broken.empty()) {
            report(n, text, broken);
            return 1;
        }
        host.events.clear();
        // Only events that passed are added, so a report lists up to eight events leading to the
        // break and not the break itself.
        recent.push_back(std::to_string(n) + ": " + text);
        if (recent.size() > 8) {
            recent.pop_front();
        }
    }
    // A repaint at another size ends the program by design, so it can only come last.
    const std::optional<soak::Event> resize = generator.finalResize(view);
    if (resize) {
        soak::apply(view, *resize, size);
        // The resize has to end the game in the orderly way: the view is exiting and the exit
        // status is 0.
        if (host.exitStatus() != 0 || !view.exiting()) {
            report(events + 1, soak::describe(*resize), "a new client size did not end the game");
            return 1;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const soak::Coverage& c = checker.coverage();
    std::printf(
        "reached: %lld games judged (best score %d), %lld practice sessions, longest record %d, "
        "%d of a kind, %d players (%lld replaced), %lld record-full and %lld like-stroke "
        "messages, %lld other messages, %lld ticks during messages, %lld shows completed, %lld "
        "failed timer starts, guide page %d\n",
        c.gamesJudged, c.bestFinalScore, c.practiceSessions, c.longestRecord, c.mostOfAKind,
        c.mostPlayers, c.playersReplaced, c.recordFullMessages, c.likeStrokeMessages,
        c.otherMessages, ticksDuringMessages, c.showsCompleted, c.failedTimerStarts,
        c.mostGuidePages);
    std::printf("%.1f s, %.0f events/s%s\n", seconds, seconds > 0 ? double(events) / seconds : 0.0,
                resize ? "; then a repaint at a new size ended the game" : "");
    std::printf("%lld events, 0 invariant breaks\n", events);
    return 0;
}
