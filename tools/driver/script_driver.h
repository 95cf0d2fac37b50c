// The headless driver's interpreter: one command a line, one JSON object per output line.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/view.h"
#include "platform/script_host.h"
#include "tools/driver/json.h"

namespace vellumio {

class ScriptDriver {
public:
    // A screenshot's file bytes for the image, or nothing when it cannot be encoded.
    using ImageEncoder = std::function<std::optional<std::string>(const PixelImage&)>;

    ScriptDriver(Size clientSize, std::uint32_t seed, std::function<void(const std::string&)> emit,
                 ImageEncoder encodeImage);
    ~ScriptDriver();

    // Runs one script line; returns false once the program has ended.
    bool runLine(const std::string& line, int lineNumber);
    // Prints an error for a line that is not run, saying why; returns false once the program
    // has ended.
    bool refuseLine(const std::string& why, int lineNumber);
    bool finished() const { return m_finished; }

    CVellumioView& view() { return *m_view; }
    ScriptHost& host() { return m_host; }
    json::Object stateJson() const;
    json::Object layoutJson() const;

private:
    void print(const json::Object& object);
    void error(const std::string& text, int lineNumber);

    ScriptHost m_host;
    std::unique_ptr<CVellumioView> m_view;
    Size m_clientSize;
    std::function<void(const std::string&)> m_emit;
    ImageEncoder m_encodeImage;
    bool m_finished = false;
};

}  // namespace vellumio
