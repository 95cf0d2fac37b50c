// vellumio-click-bench: an Icon click's work timed in the web build under node, the same clicks
// as the native BM_RecordClick_Atlas, timed in the same batches, on the glyph atlas given. Prints
// one line of JSON: the mean time per click of each repetition and their median, in microseconds.
//
//   node --no-experimental-fetch vellumio-click-bench.js ATLAS [REPETITIONS [CLICKS]]
//   (CLICKS rounded up to whole batches)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/icon_click_work.h"
#include "web/web_platform.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: vellumio-click-bench ATLAS [REPETITIONS [CLICKS]]\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary | std::ios::ate);
    std::string bytes(file ? std::size_t(file.tellg()) : 0, '\0');
    file.seekg(0);
    file.read(bytes.data(), std::streamsize(bytes.size()));
    try {
        vellumio::setWebAtlas(vellumio::AtlasTextEngine::fromBytes(bytes));
    } catch (const vellumio::AtlasError& e) {
        std::fprintf(stderr, "vellumio-click-bench: %s: %s\n", argv[1], e.what());
        return 2;
    }
    if (!vellumio::useWebPlatform()) {
        std::fprintf(stderr, "vellumio-click-bench: no text engine\n");
        return 2;
    }
    const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    // 30000 clicks a repetition, some 12 ms: shorter ones vary with what node is doing besides.
    const int clicks = argc > 3 ? std::max(1, std::atoi(argv[3])) : 30000;

    using Clock = std::chrono::steady_clock;
    std::vector<double> means;
    vellumio::bench::IconClickWork work;
    for (int r = 0; r < repetitions; ++r) {
        double seconds = 0;
        // Timed in batches, as the native side times them: the clock is a call into JavaScript.
        const int batches =
            (clicks + vellumio::bench::kWebSpeedBatch - 1) / vellumio::bench::kWebSpeedBatch;
        for (int b = 0; b < batches; ++b) {
            bool recorded = true;
            const auto start = Clock::now();
            for (int i = 0; i < vellumio::bench::kWebSpeedBatch; ++i) {
                recorded = work.click() && recorded;
            }
            const auto end = Clock::now();
            if (!recorded) {
                std::fprintf(stderr, "vellumio-click-bench: a click was not recorded\n");
                return 1;
            }
            seconds += std::chrono::duration<double>(end - start).count();
            work.afterClick();
        }
        means.push_back(seconds / (batches * vellumio::bench::kWebSpeedBatch) * 1e6);
    }
    std::vector<double> sorted = means;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    std::printf("{\"perClickMicroseconds\": [");
    for (std::size_t i = 0; i < means.size(); ++i) {
        std::printf("%s%.4f", i ? ", " : "", means[i]);
    }
    std::printf("], \"median\": %.4f}\n", median);
    return 0;
}
