// The benchmarks: two baselines of pure pixel traffic, and the game's costly operations on the
// offscreen surface at 1024x740, each timed alone with its set-up outside the timing.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_game.h"
#include "bench/icon_click_work.h"
#include "judging/matcher.h"
#include "models/catalogue.h"
#include "platform/area_scaler.h"
#include "platform/atlas_text.h"
#include "platform/qt_platform.h"
#include "tests/support/player_steps.h"
#include "tests/support/view_access.h"

namespace vellumio::bench {

namespace {

using Clock = std::chrono::steady_clock;

double secondsBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

constexpr int kNineCirclesModel = 20;

// A game in progress whose record is full; false, with the benchmark skipped, when it is not.
bool startWithFourHundredRecords(BenchGame& game, benchmark::State& state) {
    game.signIn("BENCH");
    game.startGame();
    if (!game.drawFourHundredRecords()) {
        state.SkipWithError("could not draw 400 records");
        return false;
    }
    return true;
}

void BM_FillClient(benchmark::State& state) {
    Surface surface;
    surface.reset(kClientSize.width, kClientSize.height);
    const Rect client{0, 0, kClientSize.width, kClientSize.height};
    const Rgb colours[2] = {kPalette.playScreen, kPalette.tan};
    int i = 0;
    for (auto _ : state) {
        surface.fillRect(client, colours[++i & 1]);
        benchmark::DoNotOptimize(surface.pixel(kClientSize.width - 1, kClientSize.height - 1));
    }
}
BENCHMARK(BM_FillClient)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What the widget does to show a whole frame at 1:1: the client image drawn into the window's
// backing store, an X shared-memory image of the window's format, page-aligned, with the client
// below the menu bar. Where each destination row starts against its source row matters: a row
// that starts 1 to 31 bytes past its source's place in a page costs ten times as much.
void BM_CopyClient(benchmark::State& state) {
    BenchGame game;
    const QImage source = qtImage(game.view().surface().image());
    constexpr int kMenuBarHeight = 19;
    const int bytesPerLine = source.width() * 4;
    const std::size_t bytes =
        std::size_t(bytesPerLine) * std::size_t(source.height() + kMenuBarHeight);
    const std::unique_ptr<uchar, decltype(&std::free)> memory(
        static_cast<uchar*>(std::aligned_alloc(4096, (bytes + 4095) / 4096 * 4096)), &std::free);
    QImage window(memory.get(), source.width(), source.height() + kMenuBarHeight, bytesPerLine,
                  QImage::Format_ARGB32_Premultiplied);
    window.fill(Qt::white);
    const QRect whole(0, 0, source.width(), source.height());
    for (auto _ : state) {
        QPainter painter(&window);
        painter.drawImage(QPoint(0, kMenuBarHeight), source, whole);
        painter.end();
        benchmark::DoNotOptimize(window.constBits());
    }
}
BENCHMARK(BM_CopyClient)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The game shown scaled down, in a window 0.78 times the game area (a 795x574 tile at
// 1024x740): a frame after a stroke scales again only the stroke's box; a frame after a whole
// screen changed scales all of it.
constexpr QSize kScaledTile(795, 574);

// The game image scaled whole into the tile once, as the first scaled frame leaves it.
AreaScaler scaledOnce(const QImage& source) {
    AreaScaler scaler;
    scaler.setSizes(source.size(), kScaledTile);
    scaler.update(source, {});
    return scaler;
}

void BM_ScaledFrame_Stroke(benchmark::State& state) {
    BenchGame game;
    const QImage source = qtImage(game.view().surface().image());
    AreaScaler scaler = scaledOnce(source);
    const QRect stroke(source.width() / 3, source.height() / 2, 22, 96);
    for (auto _ : state) {
        benchmark::DoNotOptimize(scaler.update(source, stroke));
    }
}
BENCHMARK(BM_ScaledFrame_Stroke)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ScaledFrame_Whole(benchmark::State& state) {
    BenchGame game;
    const QImage source = qtImage(game.view().surface().image());
    AreaScaler scaler = scaledOnce(source);
    for (auto _ : state) {
        benchmark::DoNotOptimize(scaler.update(source, source.rect()));
    }
}
BENCHMARK(BM_ScaledFrame_Whole)->Unit(benchmark::kMicrosecond)->UseRealTime();

// For comparison: Qt's own smooth scaling of the whole image, which every scaled frame made before
// the scaled image was kept (Qt spreads it over the machine's cores).
void BM_ScaledFrame_QtWhole(benchmark::State& state) {
    BenchGame game;
    const QImage source = qtImage(game.view().surface().image());
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            source.scaled(kScaledTile, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
}
BENCHMARK(BM_ScaledFrame_QtWhole)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RepaintPlayScreen_400(benchmark::State& state) {
    BenchGame game;
    if (!startWithFourHundredRecords(game, state)) {
        return;
    }
    CVellumioView& v = game.view();
    for (auto _ : state) {
        v.RepaintPlayScreen();
    }
    if (v.snapshot().drawing.record.count() != kMaxRecords) {
        state.SkipWithError("the repaint changed the record");
    }
}
BENCHMARK(BM_RepaintPlayScreen_400)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Each undo starts from 400 records: the click undone is given again outside the timing.
void BM_UndoLastClick_400(benchmark::State& state) {
    BenchGame game;
    if (!startWithFourHundredRecords(game, state)) {
        return;
    }
    CVellumioView& v = game.view();
    const Point last = game.lastClick();
    for (auto _ : state) {
        const auto start = Clock::now();
        v.OnKeyDown(vk::Back);
        const auto end = Clock::now();
        state.SetIterationTime(secondsBetween(start, end));
        v.OnLButtonDown(last);
        if (v.snapshot().drawing.record.count() != kMaxRecords) {
            state.SkipWithError("the undone click could not be given again");
            break;
        }
    }
}
BENCHMARK(BM_UndoLastClick_400)->Unit(benchmark::kMicrosecond)->UseManualTime();

// Clicks out and back over all 32 Icons, six rounds (384 records) before the drawing is started
// afresh, outside the timing. With a batch above 1, that many clicks are timed together and their
// mean is the iteration's time: the clock's own cost, which differs between builds, then weighs
// on a click only once a batch (a batch divides the 384 clicks of the rounds).
void timeIconClicks(benchmark::State& state, int batch = 1) {
    IconClickWork work;
    for (auto _ : state) {
        bool recorded = true;
        const auto start = Clock::now();
        for (int i = 0; i < batch; ++i) {
            recorded = work.click() && recorded;
        }
        const auto end = Clock::now();
        state.SetIterationTime(secondsBetween(start, end) / batch);
        if (!recorded) {
            state.SkipWithError("a click was not recorded");
            break;
        }
        work.afterClick();
    }
}

void BM_RecordClick(benchmark::State& state) {
    timeIconClicks(state);
}
BENCHMARK(BM_RecordClick)->Unit(benchmark::kMicrosecond)->UseManualTime();

// The same clicks with text from the glyph atlas named by VELLUMIO_TEXT_ATLAS, the text engine
// of the web build: the native side of the web module's speed check (scripts/check-web-speed.sh).
void BM_RecordClick_Atlas(benchmark::State& state) {
    const char* path = std::getenv("VELLUMIO_TEXT_ATLAS");
    if (path == nullptr || *path == '\0') {
        state.SkipWithError("VELLUMIO_TEXT_ATLAS names no glyph atlas");
        return;
    }
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    std::string bytes(file ? std::size_t(file.tellg()) : 0, '\0');
    file.seekg(0);
    file.read(bytes.data(), std::streamsize(bytes.size()));
    std::unique_ptr<AtlasTextEngine> atlas;
    try {
        atlas = AtlasTextEngine::fromBytes(bytes);
    } catch (const AtlasError& e) {
        state.SkipWithError(e.what());
        return;
    }
    TextEngine& before = textEngine();
    setTextEngine(atlas.get());
    timeIconClicks(state, kWebSpeedBatch);
    setTextEngine(&before);
}
// An iteration's time is a batch's mean, a 32nd of its work: the least time is cut to match, for
// the run's length as with one click an iteration.
BENCHMARK(BM_RecordClick_Atlas)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->MinTime(0.5 / kWebSpeedBatch);

// 36 strokes of each of the eight kinds of "9 Circles" (the limit of one kind; 288 in all) at
// scattered starts, so that nearly every candidate pair has a translation of its own, and 112
// strokes of other kinds to fill the record to 400.
void fillWorstDrawing(CVellumioView& v) {
    std::set<int> modelKinds;
    const ModelRecord& model = v.snapshot().models.m_models[kNineCirclesModel];
    for (int i = 1; i <= countModelStrokes(model); ++i) {
        modelKinds.insert(model.codes[i]);
    }
    std::vector<int> codes;
    for (int kind : modelKinds) {
        codes.insert(codes.end(), kMaxLikeStrokes, kind);
    }
    for (int kind = 1; int(codes.size()) < kMaxRecords; kind = kind % 64 + 1) {
        if (!modelKinds.count(kind)) {
            codes.push_back(kind);
        }
    }
    const Rect area = v.snapshot().layout.m_drawArea;
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) & 0xFFFF);
    };
    std::set<std::pair<int, int>> taken;
    DrawingRecord& record = ViewAccess::drawing(v).record;
    record.clear();
    for (std::size_t i = 0; i < kMaxRecords; ++i) {
        Point p;
        do {
            p = {area.left + 4 + next() % (area.width() - 8),
                 area.top + 4 + next() % (area.height() - 8)};
        } while (!taken.insert({p.x, p.y}).second);
        record.writeSlot(codes[i], p);
        record.acceptSlot({p.x, p.y});
    }
}

void BM_JudgeGame_Worst(benchmark::State& state) {
    BenchGame game;
    CVellumioView& v = game.view();
    if (!testing::startGameOn(v, kNineCirclesModel, "BENCH")) {
        state.SkipWithError("could not start a game");
        return;
    }
    game.host().events.clear();
    if (v.snapshot().models.m_modelName != "9 Circles") {
        state.SkipWithError("model 20 is not 9 Circles");
        return;
    }
    fillWorstDrawing(v);
    const PlayerRecord saved = v.snapshot().roster.players[v.snapshot().roster.currentPlayer];
    int pairs = 0;
    {
        std::vector<StrokeItem> drawing;
        std::vector<StrokeItem> model;
        const DrawingRecord& record = v.snapshot().drawing.record;
        for (int i = 0; i < record.count(); ++i) {
            drawing.push_back({record.strokeCode(i), record.strokeStart(i)});
        }
        for (int i = 1; i <= countModelStrokes(v.snapshot().models.m_models[kNineCirclesModel]);
             ++i) {
            model.push_back({v.snapshot().models.m_modelCopy.codes[i],
                             v.snapshot().models.m_modelCopy.points[i]});
        }
        pairs = matchDrawing(drawing, model).m_pairCount;
    }
    for (auto _ : state) {
        const auto start = Clock::now();
        v.JudgeGame();
        const auto end = Clock::now();
        state.SetIterationTime(secondsBetween(start, end));
        ViewAccess::roster(v).players[ViewAccess::roster(v).currentPlayer] = saved;
    }
    state.counters["pairs"] = pairs;
    state.counters["judged"] = v.snapshot().judging.m_judgedStrokes;
}
BENCHMARK(BM_JudgeGame_Worst)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_PaintRegistrationScreen_100(benchmark::State& state) {
    BenchGame game;
    CVellumioView& v = game.view();
    for (int i = 1; i <= kRosterCapacity; ++i) {
        v.OnKeyDown(vk::Delete);
        game.signIn("PLAYER" + std::to_string(i));
        v.OnKeyDown(vk::End);
    }
    v.OnKeyDown(vk::Delete);
    game.host().events.clear();
    if (v.snapshot().roster.playerCount != kRosterCapacity ||
        v.snapshot().session.screenMode != ScreenMode::Registration) {
        state.SkipWithError("could not sign in 100 players");
        return;
    }
    for (auto _ : state) {
        v.PaintRegistrationScreen();
    }
}
BENCHMARK(BM_PaintRegistrationScreen_100)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Construction and the first paint; taking the view down is left out of the timing.
void BM_FirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        ScriptHost host;
        const auto start = Clock::now();
        auto view = std::make_unique<CVellumioView>(host, 1);
        view->OnDraw(kClientSize);
        const auto end = Clock::now();
        state.SetIterationTime(secondsBetween(start, end));
        benchmark::DoNotOptimize(view->surface().pixel(0, 0));
    }
}
BENCHMARK(BM_FirstPaint)->Unit(benchmark::kMicrosecond)->UseManualTime();

// One step of a fast Show started from the Show button between games, walking all models.
void BM_ShowStep(benchmark::State& state) {
    BenchGame game;
    game.signIn("BENCH");
    CVellumioView& v = game.view();
    const Rect fast = v.snapshot().layout.m_showSectionRects[0];
    v.OnLButtonDown({(fast.left + fast.right) / 2, (fast.top + fast.bottom) / 2});
    if (v.snapshot().session.showState != ShowState::ShowFast) {
        state.SkipWithError("the Show did not start");
        return;
    }
    for (auto _ : state) {
        v.SelectShowModel();
        v.PaintShowModel();
        ViewAccess::session(v).showIndex =
            (ViewAccess::session(v).showIndex + 1) % ViewAccess::session(v).modelCount;
    }
}
BENCHMARK(BM_ShowStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

}  // namespace vellumio::bench
