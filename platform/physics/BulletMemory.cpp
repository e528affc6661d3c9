#include "platform/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

namespace zd {

namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = 128;  // blocks of 16 .. 2048 bytes
constexpr std::uint32_t kMagic = 0x5a44424du;
constexpr std::uint32_t kLarge = 0xffffffffu;

// Sits in front of every block handed to Bullet; 16 bytes keeps the block aligned as malloc's.
struct alignas(16) Header {
    std::uint32_t magic;
    std::uint32_t sizeClass;  // kLarge for blocks from the heap that are not kept
    void* next;               // free-list link while the block is kept
};
static_assert(sizeof(Header) == 16);

struct Pools {
    std::mutex lock;
    std::array<Header*, kClasses> free{};
    std::atomic<std::uint64_t> heapAllocations{0};
};

Pools& pools() {
    static Pools* p = new Pools;  // never destroyed: Bullet may free during static teardown
    return *p;
}

void* Allocate(std::size_t size) {
    Pools& p = pools();
    const std::size_t cls = size == 0 ? 0 : (size - 1) / kGrain;
    if (cls < kClasses) {
        {
            std::lock_guard<std::mutex> g(p.lock);
            if (Header* h = p.free[cls]) {
                p.free[cls] = static_cast<Header*>(h->next);
                return h + 1;
            }
        }
        p.heapAllocations.fetch_add(1, std::memory_order_relaxed);
        auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + (cls + 1) * kGrain));
        if (!h) return nullptr;
        h->magic = kMagic;
        h->sizeClass = static_cast<std::uint32_t>(cls);
        h->next = nullptr;
        return h + 1;
    }
    p.heapAllocations.fetch_add(1, std::memory_order_relaxed);
    auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + size));
    if (!h) return nullptr;
    h->magic = kMagic;
    h->sizeClass = kLarge;
    h->next = nullptr;
    return h + 1;
}

void Free(void* ptr) {
    if (!ptr) return;
    Header* h = static_cast<Header*>(ptr) - 1;
    if (h->magic != kMagic) {  // made before the allocator was installed
        std::free(ptr);
        return;
    }
    if (h->sizeClass == kLarge) {
        std::free(h);
        return;
    }
    Pools& p = pools();
    std::lock_guard<std::mutex> g(p.lock);
    h->next = p.free[h->sizeClass];
    p.free[h->sizeClass] = h;
}

}  // namespace

void InstallBulletMemory() {
    static const bool installed = [] {
        btAlignedAllocSetCustom(&Allocate, &Free);
        return true;
    }();
    (void)installed;
}

std::uint64_t BulletHeapAllocations() {
    return pools().heapAllocations.load(std::memory_order_relaxed);
}

}  // namespace zd
