// Whether a sound server is there to talk to, found without loading any sound library: the audio
// module is loaded only once a server's socket answers.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vellumio {

// Where a PulseAudio client would look for its server, in its order. `unsure` is set when the
// environment names a server we cannot probe here (on another host, say): then the module is
// loaded and the client library decides.
struct SoundServerPlaces {
    std::vector<std::string> sockets;
    bool unsure = false;
};
SoundServerPlaces soundServerPlaces(const std::function<const char*(const char*)>& environment);

// True when a local socket takes a connection at once (a stopped server's socket still does; the
// module bounds every wait on it), or when the place cannot be probed.
bool socketAccepts(const std::string& path);
bool soundServerMayAnswer();

}  // namespace vellumio
