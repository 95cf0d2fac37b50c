// Input-to-screen latency of a program in a real X window: starts it, sends scripted input through
// XTest and times each event from the moment it is flushed to the first change of a screen region.
//
//   latency_check [OPTIONS] SCRIPT -- PROGRAM [ARGS...]
//   latency_check --summary [--target 'A/B<=R' ...] [--report 'A/B<=R' ...] RAW...
//
// The first form starts PROGRAM on $DISPLAY (QT_QPA_PLATFORM=xcb), finds its top-level window by
// _NET_WM_PID, waits until the window's client area (see `area`) shows a frame that is not one
// colour, plays SCRIPT and prints one line per event, then per kind of event the count, median,
// 10th and 90th percentile, minimum and maximum, and the program's peak memory (VmHWM). It ends
// the program with SIGTERM. Options:
//   --raw FILE       append each sample to FILE ("ms KIND VALUE", "timeout KIND", "kb KIND VALUE")
//   --memory KIND    the kind under which the peak memory goes to the raw file (default: memory)
//   --timeout MS     how long a measured event waits for its region to change (default 1000)
//   --settle MS      quiet time before a measured event, after the one before it (default 450, more
//                    than the usual double-click interval)
//   --gap MS         pause after an event that is not measured (default 20)
//   --log FILE       the program's standard output and error (default /dev/null)
//
// SCRIPT holds one command a line; '#' starts a comment. Coordinates are in the client area:
//   area W H                 the client area is the bottom-left W by H of the program's window
//                            (a menu bar may sit above it); required, before any input
//   region NAME X Y W H      a named rectangle of the client area
//   click X Y [REGION KIND]  move there, press and release the left button
//   key KEYSYM [REGION KIND] press and release a key (X keysym names: Return, space, BackSpace, a)
//   type TEXT                a key press and release per character (letters and digits)
//   wait MS                  sleep
//   shot FILE                write the whole screen as a binary PPM
// A click or key with REGION and KIND is measured: after the settle time the region is read until
// two reads 20 ms apart agree, the press is sent and flushed, and the region is read again in a
// tight loop (XShmGetImage) until a pixel differs; the release follows the change. A region that
// does not change in time reports "timeout" and is not counted in the figures.
//
// The second form reads raw files and prints the same figures over all of them, then each target:
// the ratio of the medians of kind A and kind B against R, PASS or MISS.
//
// Exit status: 0 when all is well; 1 when a --target is missed or a measured event timed out; 2
// when the program or the display fails, or the script is malformed.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void sleepMs(double ms) {
    std::this_thread::sleep_for(std::chrono::microseconds(long(ms * 1000)));
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// One screen rectangle read with MIT-SHM: a shared segment the server copies the pixels into.
class ShmGrab {
public:
    ShmGrab(Display* dpy, Rect r) : m_dpy(dpy), m_rect(r) {
        const int screen = DefaultScreen(dpy);
        m_image =
            XShmCreateImage(dpy, DefaultVisual(dpy, screen), unsigned(DefaultDepth(dpy, screen)),
                            ZPixmap, nullptr, &m_info, unsigned(r.w), unsigned(r.h));
        if (!m_image) {
            return;
        }
        m_info.shmid = shmget(IPC_PRIVATE, bytes(), IPC_CREAT | 0600);
        if (m_info.shmid < 0) {
            return;
        }
        m_info.shmaddr = m_image->data = static_cast<char*>(shmat(m_info.shmid, nullptr, 0));
        m_info.readOnly = False;
        m_attached = m_info.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(dpy, &m_info);
        XSync(dpy, False);
        // Marked for removal now: it goes when both sides detach, even if this program dies.
        shmctl(m_info.shmid, IPC_RMID, nullptr);
    }
    ~ShmGrab() {
        if (m_attached) {
            XShmDetach(m_dpy, &m_info);
            XSync(m_dpy, False);
            shmdt(m_info.shmaddr);
        }
        if (m_image) {
            m_image->data = nullptr;
            XDestroyImage(m_image);
        }
    }
    ShmGrab(const ShmGrab&) = delete;
    ShmGrab& operator=(const ShmGrab&) = delete;

    bool ok() const { return m_attached; }
    std::size_t bytes() const {
        return std::size_t(m_image->bytes_per_line) * std::size_t(m_rect.h);
    }
    const char* data() const { return m_image->data; }

    bool grab() {
        return XShmGetImage(m_dpy, DefaultRootWindow(m_dpy), m_image, m_rect.x, m_rect.y,
                            AllPlanes) != 0;
    }
    std::vector<char> copy() const { return {data(), data() + bytes()}; }
    bool differs(const std::vector<char>& before) const {
        return std::memcmp(before.data(), data(), bytes()) != 0;
    }
    bool uniform() const {
        const unsigned long first = XGetPixel(m_image, 0, 0) & 0xffffff;
        for (int y = 0; y < m_rect.h; ++y) {
            for (int x = 0; x < m_rect.w; ++x) {
                if ((XGetPixel(m_image, x, y) & 0xffffff) != first) {
                    return false;
                }
            }
        }
        return true;
    }

private:
    Display* m_dpy;
    Rect m_rect;
    XShmSegmentInfo m_info{};
    XImage* m_image = nullptr;
    bool m_attached = false;
};

struct Command {
    int line = 0;
    std::vector<std::string> words;
};

std::vector<std::string> splitWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) {
        words.push_back(w);
    }
    return words;
}

std::optional<int> toInt(const std::string& s) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || v < -100000 || v > 100000) {
        return std::nullopt;
    }
    return int(v);
}

template <typename T>
T median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Nearest-rank percentile of sorted values.
double percentile(const std::vector<double>& sorted, double p) {
    const std::size_t n = sorted.size();
    std::size_t rank = std::size_t(p / 100.0 * double(n) + 0.999999);
    rank = std::clamp<std::size_t>(rank, 1, n);
    return sorted[rank - 1];
}

// Samples per kind, in the order kinds first appear.
struct Figures {
    std::vector<std::string> order;
    std::map<std::string, std::vector<double>> ms;
    std::map<std::string, int> timeouts;
    std::map<std::string, std::vector<double>> kb;

    void addMs(const std::string& kind, double v) {
        note(kind);
        ms[kind].push_back(v);
    }
    void addTimeout(const std::string& kind) {
        note(kind);
        ++timeouts[kind];
    }
    void addKb(const std::string& kind, double v) {
        note(kind);
        kb[kind].push_back(v);
    }
    void note(const std::string& kind) {
        if (std::find(order.begin(), order.end(), kind) == order.end()) {
            order.push_back(kind);
        }
    }
    int totalTimeouts() const {
        int n = 0;
        for (const auto& [kind, count] : timeouts) {
            n += count;
        }
        return n;
    }
    std::optional<double> medianOf(const std::string& kind) const {
        if (auto it = ms.find(kind); it != ms.end() && !it->second.empty()) {
            return median(it->second);
        }
        if (auto it = kb.find(kind); it != kb.end() && !it->second.empty()) {
            return median(it->second);
        }
        return std::nullopt;
    }

    void print() const {
        std::printf("%-22s %6s %8s %9s %9s %9s %9s %9s\n", "kind", "count", "timeouts", "median ms",
                    "p10", "p90", "min", "max");
        for (const std::string& kind : order) {
            auto it = ms.find(kind);
            const int lost = timeouts.count(kind) ? timeouts.at(kind) : 0;
            if (it == ms.end() && lost == 0) {
                continue;
            }
            std::vector<double> v = it == ms.end() ? std::vector<double>{} : it->second;
            std::sort(v.begin(), v.end());
            if (v.empty()) {
                std::printf("%-22s %6d %8d %9s\n", kind.c_str(), 0, lost, "-");
                continue;
            }
            std::printf("%-22s %6zu %8d %9.2f %9.2f %9.2f %9.2f %9.2f\n", kind.c_str(), v.size(),
                        lost, median(v), percentile(v, 10), percentile(v, 90), v.front(), v.back());
        }
        bool heading = false;
        for (const std::string& kind : order) {
            auto it = kb.find(kind);
            if (it == kb.end() || it->second.empty()) {
                continue;
            }
            if (!heading) {
                std::printf("%-22s %6s %14s %10s %10s\n", "peak memory", "runs", "median KB", "min",
                            "max");
                heading = true;
            }
            std::vector<double> v = it->second;
            std::sort(v.begin(), v.end());
            std::printf("%-22s %6zu %14.0f %10.0f %10.0f\n", kind.c_str(), v.size(), median(v),
                        v.front(), v.back());
        }
    }
};

// "A/B<=R": the median of A over the median of B at most R.
struct Target {
    std::string a, b;
    double limit = 0;
};

std::optional<Target> parseTarget(const std::string& text) {
    const std::size_t slash = text.find('/');
    const std::size_t le = text.find("<=");
    if (slash == std::string::npos || le == std::string::npos || slash > le) {
        return std::nullopt;
    }
    Target t{text.substr(0, slash), text.substr(slash + 1, le - slash - 1),
             std::atof(text.c_str() + le + 2)};
    if (t.a.empty() || t.b.empty() || t.limit <= 0) {
        return std::nullopt;
    }
    return t;
}

// Prints the target's ratio; returns whether it is met (a missing kind does not meet it).
bool checkTarget(const Figures& f, const Target& t, bool binding) {
    const std::optional<double> a = f.medianOf(t.a);
    const std::optional<double> b = f.medianOf(t.b);
    if (!a || !b || *b <= 0) {
        std::printf("%s / %s: no figures %s\n", t.a.c_str(), t.b.c_str(), binding ? "MISS" : "");
        return false;
    }
    const double ratio = *a / *b;
    const bool ok = ratio <= t.limit;
    std::printf("%-22s / %-22s = %8.2f / %8.2f = %5.2f (at most %.2f) %s%s\n", t.a.c_str(),
                t.b.c_str(), *a, *b, ratio, t.limit, ok ? "PASS" : "MISS",
                binding ? "" : " (reported only)");
    return ok;
}

int summary(int argc, char** argv) {
    std::vector<Target> targets, reports;
    Figures figures;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--target" || arg == "--report") && i + 1 < argc) {
            const std::optional<Target> t = parseTarget(argv[++i]);
            if (!t) {
                std::fprintf(stderr, "bad target '%s' (want A/B<=R)\n", argv[i]);
                return 2;
            }
            (arg == "--target" ? targets : reports).push_back(*t);
            continue;
        }
        std::ifstream in(arg);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", arg.c_str());
            return 2;
        }
        std::string line;
        while (std::getline(in, line)) {
            const std::vector<std::string> w = splitWords(line);
            if (w.size() == 3 && w[0] == "ms") {
                figures.addMs(w[1], std::atof(w[2].c_str()));
            } else if (w.size() == 3 && w[0] == "kb") {
                figures.addKb(w[1], std::atof(w[2].c_str()));
            } else if (w.size() == 2 && w[0] == "timeout") {
                figures.addTimeout(w[1]);
            }
        }
    }
    figures.print();
    bool ok = true;
    for (const Target& t : targets) {
        ok = checkTarget(figures, t, true) && ok;
    }
    for (const Target& t : reports) {
        checkTarget(figures, t, false);
    }
    if (figures.totalTimeouts() > 0) {
        std::printf("%d measured events timed out\n", figures.totalTimeouts());
        ok = false;
    }
    return ok ? 0 : 1;
}

struct Options {
    std::string script;
    std::vector<std::string> program;
    std::string raw;
    std::string memoryKind = "memory";
    std::string log = "/dev/null";
    double timeoutMs = 1000;
    double settleMs = 450;
    double gapMs = 20;
};

int usage() {
    std::fprintf(stderr,
                 "usage: latency_check [--raw FILE] [--memory KIND] [--timeout MS] [--settle MS] "
                 "[--gap MS] [--log FILE] SCRIPT -- PROGRAM [ARGS...]\n"
                 "       latency_check --summary [--target A/B<=R] [--report A/B<=R] RAW...\n");
    return 2;
}

class Session {
public:
    Session(Display* dpy, const Options& o) : m_dpy(dpy), m_opt(o) {}
    ~Session() { stopProgram(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    int run(const std::vector<Command>& script);

private:
    bool startProgram();
    void stopProgram();
    bool programAlive();
    std::optional<Rect> findWindow(int width, int height);
    bool waitFirstFrame(Rect area);
    ShmGrab* grabberFor(const Rect& r);
    bool pointerTo(int x, int y);
    std::optional<double> measure(const std::string& regionName, const std::string& kind,
                                  const std::function<void()>& press);
    bool sendKey(const std::string& keysymName, const std::string& region, const std::string& kind,
                 int line);
    bool writeShot(const std::string& file);
    long peakKb() const;

    Display* m_dpy;
    const Options& m_opt;
    pid_t m_pid = -1;
    Window m_window = 0;
    Rect m_area;
    bool m_haveArea = false;
    std::map<std::string, Rect> m_regions;
    std::map<std::string, std::unique_ptr<ShmGrab>> m_grabbers;
    Figures m_figures;
    std::FILE* m_raw = nullptr;
    int m_event = 0;
};

bool Session::startProgram() {
    std::vector<char*> argv;
    for (const std::string& a : m_opt.program) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    m_pid = fork();
    if (m_pid < 0) {
        std::perror("fork");
        return false;
    }
    if (m_pid == 0) {
        const int out = open(m_opt.log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return true;
}

bool Session::programAlive() {
    if (m_pid <= 0) {
        return false;
    }
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        std::fprintf(stderr, "%s ended (status %d)\n", m_opt.program[0].c_str(),
                     WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        m_pid = -1;
        return false;
    }
    return true;
}

void Session::stopProgram() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
    }
}

long Session::peakKb() const {
    std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return -1;
}

// The program's viewable top-level window, by the process id Qt puts on it; its client area is
// the bottom-left width by height of it.
std::optional<Rect> Session::findWindow(int width, int height) {
    const Atom pidAtom = XInternAtom(m_dpy, "_NET_WM_PID", False);
    const auto start = Clock::now();
    while (msSince(start) < 30000 && programAlive()) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        XQueryTree(m_dpy, DefaultRootWindow(m_dpy), &root, &parent, &children, &count);
        for (unsigned i = 0; i < count; ++i) {
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* value = nullptr;
            if (XGetWindowProperty(m_dpy, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type,
                                   &format, &items, &after, &value) != Success ||
                !value) {
                continue;
            }
            const long pid = items == 1 && format == 32 ? *reinterpret_cast<long*>(value) : -1;
            XFree(value);
            XWindowAttributes attributes{};
            if (pid != m_pid || !XGetWindowAttributes(m_dpy, children[i], &attributes) ||
                attributes.map_state != IsViewable || attributes.width < width ||
                attributes.height < height) {
                continue;
            }
            int x = 0, y = 0;
            Window child = 0;
            XTranslateCoordinates(m_dpy, children[i], root, 0, 0, &x, &y, &child);
            m_window = children[i];
            XFree(children);
            return Rect{x, y + attributes.height - height, width, height};
        }
        if (children) {
            XFree(children);
        }
        sleepMs(5);
    }
    return std::nullopt;
}

bool Session::waitFirstFrame(Rect area) {
    ShmGrab* grab = grabberFor(area);
    const auto start = Clock::now();
    while (msSince(start) < 30000 && programAlive()) {
        if (grab && grab->grab() && !grab->uniform()) {
            return true;
        }
        sleepMs(2);
    }
    return false;
}

ShmGrab* Session::grabberFor(const Rect& r) {
    const std::string key = std::to_string(r.x) + "," + std::to_string(r.y) + "," +
                            std::to_string(r.w) + "," + std::to_string(r.h);
    auto& slot = m_grabbers[key];
    if (!slot) {
        slot = std::make_unique<ShmGrab>(m_dpy, r);
    }
    return slot->ok() ? slot.get() : nullptr;
}

bool Session::pointerTo(int x, int y) {
    XTestFakeMotionEvent(m_dpy, DefaultScreen(m_dpy), m_area.x + x, m_area.y + y, CurrentTime);
    XSync(m_dpy, False);
    return true;
}

// Times one press: read the region, send the press, flush, read the region until it differs.
std::optional<double> Session::measure(const std::string& regionName, const std::string& kind,
                                       const std::function<void()>& press) {
    const Rect local = m_regions.at(regionName);
    const Rect onScreen{m_area.x + local.x, m_area.y + local.y, local.w, local.h};
    ShmGrab* grab = grabberFor(onScreen);
    if (!grab || !grab->grab()) {
        std::fprintf(stderr, "cannot read region %s\n", regionName.c_str());
        return std::nullopt;
    }
    // The region must be still: read it twice, 20 ms apart, until both reads agree, so that a
    // frame still on its way is not taken for the answer to this event.
    std::vector<char> before = grab->copy();
    for (int tries = 0;; ++tries) {
        sleepMs(20);
        if (!grab->grab()) {
            return std::nullopt;
        }
        if (!grab->differs(before)) {
            break;
        }
        std::printf("     region %s still changing before event %d\n", regionName.c_str(),
                    m_event + 1);
        if (tries == 50) {
            std::fprintf(stderr, "region %s does not come to rest\n", regionName.c_str());
            return std::nullopt;
        }
        before = grab->copy();
    }
    press();
    XFlush(m_dpy);
    const auto sent = Clock::now();
    XSync(m_dpy, False);
    std::optional<double> ms;
    int reads = 0;
    while (msSince(sent) < m_opt.timeoutMs) {
        if (!grab->grab()) {
            break;
        }
        ++reads;
        if (grab->differs(before)) {
            ms = msSince(sent);
            break;
        }
    }
    ++m_event;
    if (ms) {
        std::printf("%4d %-22s %-10s %8.2f ms  (%d reads)\n", m_event, kind.c_str(),
                    regionName.c_str(), *ms, reads);
        m_figures.addMs(kind, *ms);
        if (m_raw) {
            std::fprintf(m_raw, "ms %s %.3f\n", kind.c_str(), *ms);
        }
    } else {
        std::printf("%4d %-22s %-10s  timeout  (%d reads in %.0f ms)\n", m_event, kind.c_str(),
                    regionName.c_str(), reads, m_opt.timeoutMs);
        m_figures.addTimeout(kind);
        if (m_raw) {
            std::fprintf(m_raw, "timeout %s\n", kind.c_str());
        }
    }
    std::fflush(stdout);
    return ms;
}

bool Session::sendKey(const std::string& keysymName, const std::string& region,
                      const std::string& kind, int line) {
    const KeySym sym = XStringToKeysym(keysymName.c_str());
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(m_dpy, sym);
    if (code == 0) {
        std::fprintf(stderr, "line %d: no key for keysym '%s'\n", line, keysymName.c_str());
        return false;
    }
    // Keys go to the focus window; with no window manager nobody else sets it.
    XSetInputFocus(m_dpy, m_window, RevertToPointerRoot, CurrentTime);
    XSync(m_dpy, False);
    if (region.empty()) {
        XTestFakeKeyEvent(m_dpy, code, True, CurrentTime);
        XTestFakeKeyEvent(m_dpy, code, False, CurrentTime);
        XSync(m_dpy, False);
        sleepMs(m_opt.gapMs);
        return true;
    }
    sleepMs(m_opt.settleMs);
    measure(region, kind, [&] { XTestFakeKeyEvent(m_dpy, code, True, CurrentTime); });
    XTestFakeKeyEvent(m_dpy, code, False, CurrentTime);
    XSync(m_dpy, False);
    return true;
}

bool Session::writeShot(const std::string& file) {
    const int screen = DefaultScreen(m_dpy);
    const int w = DisplayWidth(m_dpy, screen);
    const int h = DisplayHeight(m_dpy, screen);
    XImage* image = XGetImage(m_dpy, DefaultRootWindow(m_dpy), 0, 0, unsigned(w), unsigned(h),
                              AllPlanes, ZPixmap);
    if (!image) {
        return false;
    }
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        XDestroyImage(image);
        return false;
    }
    std::fprintf(out, "P6\n%d %d\n255\n", w, h);
    std::vector<unsigned char> row(std::size_t(w) * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            row[std::size_t(x) * 3] = static_cast<unsigned char>((p & image->red_mask) >> 16);
            row[std::size_t(x) * 3 + 1] = static_cast<unsigned char>((p & image->green_mask) >> 8);
            row[std::size_t(x) * 3 + 2] = static_cast<unsigned char>(p & image->blue_mask);
        }
        std::fwrite(row.data(), 1, row.size(), out);
    }
    std::fclose(out);
    XDestroyImage(image);
    return true;
}

int Session::run(const std::vector<Command>& script) {
    if (!m_opt.raw.empty()) {
        m_raw = std::fopen(m_opt.raw.c_str(), "a");
        if (!m_raw) {
            std::perror(m_opt.raw.c_str());
            return 2;
        }
    }
    const auto started = Clock::now();
    if (!startProgram()) {
        return 2;
    }
    int status = 0;
    for (const Command& c : script) {
        const std::vector<std::string>& w = c.words;
        const auto bad = [&] {
            std::fprintf(stderr, "line %d: cannot read '%s ...'\n", c.line, w[0].c_str());
            return 2;
        };
        if (!programAlive()) {
            status = 2;
            break;
        }
        if (w[0] == "area") {
            const auto width = w.size() == 3 ? toInt(w[1]) : std::nullopt;
            const auto height = w.size() == 3 ? toInt(w[2]) : std::nullopt;
            if (!width || !height || *width <= 0 || *height <= 0) {
                status = bad();
                break;
            }
            const std::optional<Rect> area = findWindow(*width, *height);
            if (!area) {
                std::fprintf(stderr, "no window of at least %dx%d appeared\n", *width, *height);
                status = 2;
                break;
            }
            m_area = *area;
            m_haveArea = true;
            if (!waitFirstFrame(m_area)) {
                std::fprintf(stderr, "the client area never showed a frame of two colours\n");
                status = 2;
                break;
            }
            std::printf("first frame after %.0f ms, client area %dx%d at %d,%d\n", msSince(started),
                        m_area.w, m_area.h, m_area.x, m_area.y);
            continue;
        }
        if (w[0] == "region") {
            std::optional<int> v[4];
            for (int i = 0; i < 4 && w.size() == 6; ++i) {
                v[i] = toInt(w[std::size_t(i) + 2]);
            }
            if (w.size() != 6 || !v[0] || !v[1] || !v[2] || !v[3] || *v[2] <= 0 || *v[3] <= 0) {
                status = bad();
                break;
            }
            m_regions[w[1]] = Rect{*v[0], *v[1], *v[2], *v[3]};
            continue;
        }
        if (w[0] == "wait" && w.size() == 2 && toInt(w[1])) {
            sleepMs(*toInt(w[1]));
            continue;
        }
        if (w[0] == "shot" && w.size() == 2) {
            if (!writeShot(w[1])) {
                std::fprintf(stderr, "line %d: cannot write %s\n", c.line, w[1].c_str());
            }
            continue;
        }
        if (!m_haveArea) {
            std::fprintf(stderr, "line %d: input before 'area'\n", c.line);
            status = 2;
            break;
        }
        const bool measured = w.size() >= 2 && (w[0] == "click" ? w.size() == 5 : w.size() == 4);
        if (measured && !m_regions.count(w[w.size() - 2])) {
            std::fprintf(stderr, "line %d: no region '%s'\n", c.line, w[w.size() - 2].c_str());
            status = 2;
            break;
        }
        const std::string region = measured ? w[w.size() - 2] : "";
        const std::string kind = measured ? w[w.size() - 1] : "";
        if (w[0] == "click" && (w.size() == 3 || w.size() == 5) && toInt(w[1]) && toInt(w[2])) {
            pointerTo(*toInt(w[1]), *toInt(w[2]));
            if (!measured) {
                XTestFakeButtonEvent(m_dpy, 1, True, CurrentTime);
                XTestFakeButtonEvent(m_dpy, 1, False, CurrentTime);
                XSync(m_dpy, False);
                sleepMs(m_opt.gapMs);
                continue;
            }
            sleepMs(m_opt.settleMs);
            measure(region, kind, [&] { XTestFakeButtonEvent(m_dpy, 1, True, CurrentTime); });
            XTestFakeButtonEvent(m_dpy, 1, False, CurrentTime);
            XSync(m_dpy, False);
            continue;
        }
        if (w[0] == "key" && (w.size() == 2 || w.size() == 4)) {
            if (!sendKey(w[1], region, kind, c.line)) {
                status = 2;
                break;
            }
            continue;
        }
        if (w[0] == "type" && w.size() == 2) {
            for (const char ch : w[1]) {
                if (!sendKey(std::string(1, ch), "", "", c.line)) {
                    status = 2;
                    break;
                }
            }
            continue;
        }
        status = bad();
        break;
    }
    if (status == 0 && programAlive()) {
        const long kb = peakKb();
        if (kb > 0) {
            m_figures.addKb(m_opt.memoryKind, double(kb));
            if (m_raw) {
                std::fprintf(m_raw, "kb %s %ld\n", m_opt.memoryKind.c_str(), kb);
            }
        }
    } else if (status == 0) {
        status = 2;
    }
    stopProgram();
    if (m_raw) {
        std::fclose(m_raw);
    }
    m_figures.print();
    if (status == 0 && m_figures.totalTimeouts() > 0) {
        status = 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--summary") {
        return summary(argc, argv);
    }
    Options o;
    int i = 1;
    for (; i + 1 < argc && std::string(argv[i]).rfind("--", 0) == 0; i += 2) {
        const std::string option = argv[i];
        if (option == "--raw") {
            o.raw = argv[i + 1];
        } else if (option == "--memory") {
            o.memoryKind = argv[i + 1];
        } else if (option == "--log") {
            o.log = argv[i + 1];
        } else if (option == "--timeout") {
            o.timeoutMs = std::atof(argv[i + 1]);
        } else if (option == "--settle") {
            o.settleMs = std::atof(argv[i + 1]);
        } else if (option == "--gap") {
            o.gapMs = std::atof(argv[i + 1]);
        } else {
            return usage();
        }
    }
    if (i + 2 >= argc || std::string(argv[i + 1]) != "--") {
        return usage();
    }
    o.script = argv[i];
    for (i += 2; i < argc; ++i) {
        o.program.push_back(argv[i]);
    }

    std::ifstream in(o.script);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", o.script.c_str());
        return 2;
    }
    std::vector<Command> script;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::vector<std::string> words = splitWords(line);
        if (!words.empty()) {
            script.push_back({n, std::move(words)});
        }
    }

    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "cannot open display %s\n",
                     getenv("DISPLAY") ? getenv("DISPLAY") : "");
        return 2;
    }
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(dpy, &eventBase, &errorBase, &major, &minor) ||
        !XShmQueryExtension(dpy)) {
        std::fprintf(stderr, "the display lacks XTEST or MIT-SHM\n");
        XCloseDisplay(dpy);
        return 2;
    }
    int status = 0;
    {
        Session session(dpy, o);
        status = session.run(script);
    }
    XCloseDisplay(dpy);
    return status;
}
