// Window-sized images in huge pages: the mapping, and the one spare kept for the next image.
#include "platform/screen_memory.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace vellumio {

#if defined(__linux__) && defined(MADV_HUGEPAGE)

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kPage = 4096;

struct Mapping {
    unsigned char* data = nullptr;
    std::size_t length = 0;
};

// Anonymous memory aligned to a huge page: each whole 2 MB of it can be one, and the rest, less
// than 2 MB at the end, stays in small pages instead of rounding the image up by a huge page.
Mapping mapHugePages(std::size_t length) {
    void* raw = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
        return {};
    }
    auto* start = static_cast<unsigned char*>(raw);
    const std::size_t head =
        (kHugePage - reinterpret_cast<std::uintptr_t>(start) % kHugePage) % kHugePage;
    if (head > 0) {
        munmap(start, head);
    }
    unsigned char* data = start + head;
    munmap(data + length, kHugePage - head);
    madvise(data, length, MADV_HUGEPAGE);
    return {data, length};
}

// The memory of the last image given back, for the next of the same size: a view made again (the
// driver, the tests) would otherwise take fresh pages each time.
std::mutex spareLock;
Mapping spare;

Mapping takeMapping(std::size_t length) {
    {
        const std::lock_guard<std::mutex> hold(spareLock);
        if (spare.data && spare.length == length) {
            return std::exchange(spare, Mapping{});
        }
    }
    return mapHugePages(length);
}

void giveBack(Mapping* m) {
    Mapping unwanted = *m;
    delete m;
    {
        const std::lock_guard<std::mutex> hold(spareLock);
        std::swap(unwanted, spare);
    }
    if (unwanted.data) {
        munmap(unwanted.data, unwanted.length);
    }
}

}  // namespace

#endif

void dropSpareScreenMemory() {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    Mapping unwanted;
    {
        const std::lock_guard<std::mutex> hold(spareLock);
        std::swap(unwanted, spare);
    }
    if (unwanted.data) {
        munmap(unwanted.data, unwanted.length);
    }
#endif
}

PixelImage newScreenImage(int w, int h, int pageOffset) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const std::size_t offset = std::size_t(pageOffset) & 4092u;
    const std::size_t bytes = std::size_t(w) * 4 * std::size_t(h) + offset;
    if (bytes >= kHugePage) {
        const Mapping m = takeMapping((bytes + kPage - 1) / kPage * kPage);
        if (m.data) {
            return PixelImage(reinterpret_cast<Rgb*>(m.data + offset), w, h, w,
                              std::shared_ptr<Mapping>(new Mapping(m), giveBack));
        }
    }
#else
    (void)pageOffset;
#endif
    return PixelImage(w, h);
}

}  // namespace vellumio
