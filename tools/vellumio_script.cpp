// vellumio-script: plays the game headless from a script, for automation, bug reports and tests.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/driver/script_driver.h"

namespace {

void usage() {
    std::fputs(
        "usage: vellumio-script [--size WxH] [--seed N] [SCRIPT]\n"
        "Runs the game headless; reads commands from SCRIPT or standard input and prints one\n"
        "JSON object per line.\n",
        stderr);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    vellumio::Size size{1024, 740};
    std::optional<std::uint32_t> seed;
    std::string scriptPath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--size" && i + 1 < argc) {
            auto parsed = vellumio::parseSize(argv[++i]);
            if (!parsed) {
                std::fprintf(stderr, "vellumio-script: bad size '%s' (expected WxH)\n", argv[i]);
                return 2;
            }
            size = *parsed;
        } else if (arg == "--seed" && i + 1 < argc) {
            const std::string value = argv[++i];
            char* end = nullptr;
            const unsigned long long n = std::strtoull(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || value[0] == '-' || n > 0xFFFFFFFFull) {
                std::fprintf(stderr, "vellumio-script: bad seed '%s' (0 to 4294967295)\n",
                             value.c_str());
                return 2;
            }
            seed = std::uint32_t(n);
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else if (!arg.empty() && arg[0] != '-' && scriptPath.empty()) {
            scriptPath = arg;
        } else {
            usage();
            return 2;
        }
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);

    std::ifstream file;
    std::istream* in = &std::cin;
    if (!scriptPath.empty()) {
        file.open(scriptPath);
        if (!file) {
            std::fprintf(stderr, "vellumio-script: cannot read %s\n", scriptPath.c_str());
            return 2;
        }
        in = &file;
    }
    vellumio::ScriptDriver driver(size, seed, [](const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    });
    std::string line;
    int number = 0;
    while (std::getline(*in, line)) {
        ++number;
        if (!driver.runLine(line, number)) {
            break;
        }
    }
    return 0;
}
