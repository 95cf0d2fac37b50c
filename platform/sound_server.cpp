// Probes the sound server's socket with one non-blocking connect, never waiting on the server.
#include "platform/sound_server.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace vellumio {

// Decides whether the audio module is worth loading. soundServerPlaces() turns environment
// variables into socket paths, and soundServerMayAnswer() tries them in order until
// socketAccepts() gets a connection. An entry that is no local path makes the answer yes without a
// probe.
SoundServerPlaces soundServerPlaces(const std::function<const char*(const char*)>& environment) {
    SoundServerPlaces places;
    const char* server = environment("PULSE_SERVER");
    if (server != nullptr && *server != '\0') {
        // A list of addresses, each perhaps after a "{machine id}" that names where it applies.
        std::istringstream list{std::string(server)};
        std::string entry;
        while (list >> entry) {
            if (entry.front() == '{') {
                const auto close = entry.find('}');
                // "{ab}unix:/tmp/p" loses its prefix here and "unix:" below, leaving "/tmp/p".
                // Without a closing brace the entry becomes empty and is ignored.
                entry = close == std::string::npos ? std::string() : entry.substr(close + 1);
            }
            if (entry.rfind("unix:", 0) == 0) {
                entry.erase(0, 5);
            }
            if (!entry.empty() && entry.front() == '/') {
                places.sockets.push_back(entry);
            } else if (!entry.empty()) {
                places.unsure = true;
            }
        }
        // A list that is set replaces the default places, even when it yields no entry.
        return places;
    }
    const char* runtime = environment("PULSE_RUNTIME_PATH");
    const char* xdg = environment("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime != '\0') {
        places.sockets.push_back(std::string(runtime) + "/native");
    } else if (xdg != nullptr && *xdg != '\0') {
        places.sockets.push_back(std::string(xdg) + "/pulse/native");
    }
    places.sockets.push_back("/run/pulse/native");
    return places;
}

bool socketAccepts(const std::string& path) {
    sockaddr_un address{};
    // A path as long as the array is refused too, since the copy below includes the terminating
    // null.
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // Non-blocking, so that connect() returns at once where a full backlog would make it wait.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    // A full backlog reports EAGAIN: someone listens there, only busy.
    const bool accepts =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
        errno == EAGAIN || errno == EINPROGRESS;
    ::close(fd);
    // The result was worked out before close(), which may overwrite errno.
    return accepts;
}

bool soundServerMayAnswer() {
    const SoundServerPlaces places =
        soundServerPlaces([](const char* name) { return std::getenv(name); });
    if (places.unsure) {
        return true;
    }
    for (const std::string& socket : places.sockets) {
        if (socketAccepts(socket)) {
            return true;
        }
    }
    return false;
}

}  // namespace vellumio
